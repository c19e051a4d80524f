#include "engine/audio/espeak_synth.hpp"

#include <gtest/gtest.h>

#include <future>

namespace tombola::engine {
namespace {

TEST(EspeakSynth, StartsWithTheInstalledVoiceData) {
    EXPECT_EQ(EspeakSynth::instance().initError(), "");
}

TEST(EspeakSynth, UnknownVoiceIsAnErrorAndLeavesTheNextRequestWorking) {
    auto& synth = EspeakSynth::instance();
    const auto bad = synth.speak("no-such-voice", "1");
    EXPECT_FALSE(bad.error.empty());
    EXPECT_TRUE(bad.samples.empty());

    const auto good = synth.speak("en", "1");
    EXPECT_TRUE(good.error.empty()) << good.error;
    EXPECT_FALSE(good.samples.empty());
    EXPECT_GT(good.sampleRate, 0);
}

TEST(EspeakSynth, RequestsFromSeveralThreadsAreServedOneAtATime) {
    // Interleaved calls would mix samples of different requests into one result.
    // espeak-ng output varies by a few samples from call to call, so compare
    // lengths: "quarante-deux" and "cuarenta y dos" differ by about half.
    auto& synth = EspeakSynth::instance();
    const double french = static_cast<double>(synth.speak("fr", "42").samples.size());
    const double spanish = static_cast<double>(synth.speak("es", "42").samples.size());
    ASSERT_GT(spanish, french * 1.3);

    std::vector<std::future<EspeakSynth::Result>> calls;
    for (int i = 0; i < 6; ++i)
        calls.push_back(std::async(std::launch::async,
                                   [&synth, i] { return synth.speak(i % 2 ? "fr" : "es", "42"); }));
    for (int i = 0; i < 6; ++i) {
        const auto result = calls[static_cast<std::size_t>(i)].get();
        EXPECT_TRUE(result.error.empty()) << result.error;
        const double expected = i % 2 ? french : spanish;
        EXPECT_NEAR(static_cast<double>(result.samples.size()), expected, expected * 0.05)
            << "call " << i;
    }
}

}  // namespace
}  // namespace tombola::engine
