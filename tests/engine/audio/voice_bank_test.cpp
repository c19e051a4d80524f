#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/fixed_voice_clips.hpp"
#include "engine/audio/silence_trim.hpp"
#include "engine/audio/voice_bank.hpp"
#include "wav_bytes.hpp"

namespace tombola::engine {
namespace {

namespace fs = std::filesystem;

// A bank with its own (initially empty) voice pack folder and a captured log.
class VoiceBankFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        pack = fs::path(::testing::TempDir()) /
               (std::string("tombola_voices_") + info->test_suite_name() + "_" + info->name());
        fs::remove_all(pack);
        fs::create_directories(pack);
    }
    void TearDown() override { fs::remove_all(pack); }

    VoiceBank makeBank() {
        return VoiceBank({.packFolder = pack, .log = [this](const std::string& l) { log.push_back(l); }});
    }

    fs::path pack;
    std::vector<std::string> log;
};

bool loudWithin(const std::vector<float>& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        if (std::fabs(s[i]) > SilenceTrim::kThreshold) return true;
    return false;
}

class EveryClipOfALanguage : public VoiceBankFixture,
                             public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EveryClipOfALanguage, IsATrimmedClipOfPlausibleLength) {
    VoiceBank bank = makeBank();
    for (VoiceSet set : {VoiceSet::Numbers, VoiceSet::ColumnLetters, VoiceSet::Letters}) {
        const auto names = VoiceBank::clipNames(GetParam(), set);
        ASSERT_EQ(static_cast<int>(names.size()), VoiceClipName::setSize(set));
        bank.prepare(GetParam(), set);
        for (const std::string& name : names) {
            const ClipPtr clip = bank.get(name);
            ASSERT_TRUE(clip) << name;
            EXPECT_EQ(clip->name(), name);
            EXPECT_GT(clip->length(), 0.1) << name;
            EXPECT_LT(clip->length(), 2.0) << name;
            // Sound starts and ends within the kept margin (plus a little slack).
            const auto window = static_cast<std::size_t>(clip->sampleRate() * SilenceTrim::kMarginSeconds * 1.5);
            const auto& s = clip->samples();
            EXPECT_TRUE(loudWithin(s, 0, window)) << name << " starts with silence";
            EXPECT_TRUE(loudWithin(s, s.size() - std::min(window, s.size()), s.size()))
                << name << " ends with silence";
        }
    }
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryClipOfALanguage, ::testing::ValuesIn(VoiceClipName::kLanguages),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

TEST_F(VoiceBankFixture, NamedClipsResolveAndAreCached) {
    VoiceBank bank = makeBank();
    for (const char* name : {"en/42", "es/B", "fr/abc5"}) {
        const ClipPtr clip = bank.get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(bank.get(name), clip) << "second get must return the cached clip";
    }
}

TEST_F(VoiceBankFixture, DifferentWordsGiveDifferentClips) {
    VoiceBank bank = makeBank();
    // "forty-two" is longer than "one"; same text in two languages differs too.
    EXPECT_GT(bank.get("en/42")->length(), bank.get("en/1")->length());
    EXPECT_NE(bank.get("en/7")->samples(), bank.get("es/7")->samples());
}

TEST_F(VoiceBankFixture, UnknownNamesGiveNull) {
    VoiceBank bank = makeBank();
    for (const char* name : {"", "en", "de/42", "en/0", "en/101", "en/abc28", "xx/B", "en/Q"})
        EXPECT_EQ(bank.get(name), nullptr) << name;
    EXPECT_TRUE(log.empty());
}

TEST_F(VoiceBankFixture, RecordingInThePackReplacesThatClipOnly) {
    // 8000 values: 1 s at 8 kHz mono, 0.5 s as stereo frames (both channels alike,
    // so the mono mix keeps the square wave).
    std::vector<std::int16_t> tone(8000);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>((i / 2) % 2 ? 12000 : -12000);
    test::writeFile(pack / "en" / "42.wav", test::wavWith([&](test::WavSpec& s) { s.channels = 2; s.sampleRate = 8000; s.samples = tone; }));
    test::writeFile(pack / "fr" / "abc5.wav", test::wavWith([&](test::WavSpec& s) { s.sampleRate = 8000; s.samples = tone; }));

    VoiceBank bank = makeBank();
    const ClipPtr recorded = bank.get("en/42");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->sampleRate(), 8000);
    EXPECT_DOUBLE_EQ(recorded->length(), 0.5);
    ASSERT_TRUE(bank.get("fr/abc5"));
    EXPECT_EQ(bank.get("fr/abc5")->sampleRate(), 8000);
    EXPECT_DOUBLE_EQ(bank.get("fr/abc5")->length(), 1.0);

    const ClipPtr synthesised = bank.get("en/41");
    ASSERT_TRUE(synthesised);
    EXPECT_NE(synthesised->sampleRate(), 8000);
    EXPECT_TRUE(log.empty()) << "a missing recording is no error: " << (log.empty() ? "" : log[0]);
}

TEST_F(VoiceBankFixture, FixedClipsStandInForTheSynthesiserButNotForARecording) {
    std::vector<std::int16_t> tone(8000);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>(i % 2 ? 12000 : -12000);
    test::writeFile(pack / "es" / "42.wav", test::wavWith([&](test::WavSpec& s) { s.sampleRate = 8000; s.samples = tone; }));

    const FixedVoiceClips& fixed = FixedVoiceClips::instance();
    std::size_t every = 0;
    for (std::string_view lang : VoiceClipName::kLanguages)
        for (VoiceSet set : {VoiceSet::Numbers, VoiceSet::ColumnLetters, VoiceSet::Letters})
            for (const std::string& name : VoiceBank::clipNames(lang, set)) {
                EXPECT_TRUE(fixed.get(name)) << name;
                ++every;
            }
    EXPECT_EQ(fixed.size(), every);
    EXPECT_EQ(fixed.get("es/101"), nullptr);

    VoiceBank bank({.packFolder = pack, .log = [this](const std::string& l) { log.push_back(l); }, .fixedClips = &fixed});
    for (const char* name : {"es/41", "fr/B", "pt/abc27"}) EXPECT_EQ(bank.get(name), fixed.get(name)) << name;
    ASSERT_TRUE(bank.get("es/42"));
    EXPECT_EQ(bank.get("es/42")->sampleRate(), 8000) << "the recording in the pack is the user's choice";
    EXPECT_TRUE(log.empty());
}

TEST_F(VoiceBankFixture, CorruptRecordingFallsBackWithOneLogLine) {
    const fs::path bad = pack / "es" / "B.wav";
    test::writeFile(bad, test::wavWith([](test::WavSpec& s) { s.bitsPerSample = 8; s.samples = {1, 2, 3}; }));

    VoiceBank bank = makeBank();
    const ClipPtr clip = bank.get("es/B");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.1);  // the synthesised letter
    bank.get("es/B");
    bank.prepare("es", VoiceSet::ColumnLetters);

    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(bad.string()), std::string::npos) << log[0];
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(VoiceBankPackFolder, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    for (const Case& c : {Case{"/data/home", "/home/u", "/data/home/tombola/voices"},
                          Case{"relative/ignored", "/home/u", "/home/u/.local/share/tombola/voices"},
                          Case{nullptr, "/home/u", "/home/u/.local/share/tombola/voices"},
                          Case{nullptr, nullptr, fs::path{}}}) {
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(VoiceBank::defaultPackFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace tombola::engine
