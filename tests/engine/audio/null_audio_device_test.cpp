/*
 * Plays clips on a device without sound output, where time moves only when advance is called, so
 * the results do not depend on the machine's clock. Each play gives an id that is later used to
 * ask whether it is still running or to stop it, and a play log keeps what was started even after
 * it has ended. The source name decides whether a new play replaces an earlier one. Master volume
 * is kept as a value on a scale of ten, from which a gain is derived.
 */
#include "engine/audio/null_audio_device.hpp"

#include <gtest/gtest.h>

namespace tombola::engine {
namespace {

struct TimingCase {
    const char* label;
    double clipSeconds;
    std::vector<double> steps;  // real seconds handed to advance(), in order
    bool playingAfter;
};

class NullDeviceTiming : public ::testing::TestWithParam<TimingCase> {};

// The play must be running before any time passes, and its state is checked again only after all
// steps are applied.
TEST_P(NullDeviceTiming, PlayLastsItsClipLengthOfRealTime) {
    const TimingCase& c = GetParam();
    NullAudioDevice device;
    const PlayId id = device.play(Clip::silent("c", c.clipSeconds), 1.0f, "src");
    ASSERT_TRUE(id.valid());
    EXPECT_TRUE(device.isPlaying(id));
    for (double s : c.steps) device.advance(s);
    EXPECT_EQ(device.isPlaying(id), c.playingAfter);
}

// The frame cases stay a frame away from the end, because thirty additions of 1/60 need not sum to
// exactly 0.5. 29 frames give about 0.483 s, still playing, and 31 give about 0.517 s, ended.
INSTANTIATE_TEST_SUITE_P(Cases, NullDeviceTiming,
                         ::testing::Values(TimingCase{"just_before_end", 0.5, {0.49}, true},
                                           TimingCase{"just_after_end", 0.5, {0.49, 0.02}, false},
                                           TimingCase{"many_frames_before_end", 0.5,
                                                      std::vector<double>(29, 1.0 / 60.0), true},
                                           TimingCase{"many_frames_after_end", 0.5,
                                                      std::vector<double>(31, 1.0 / 60.0), false},
                                           TimingCase{
                                               "negative_step_ignored", 0.5, {-5.0, 0.49}, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

// A valid id does not imply a running play. A clip of zero length is accepted and recorded but has
// ended before any advance.
TEST(NullDevice, EmptyClipIsLoggedButNeverPlaying) {
    NullAudioDevice device;
    const PlayId id = device.play(Clip::silent("c", 0.0), 1.0f, "src");
    EXPECT_TRUE(id.valid());
    EXPECT_FALSE(device.isPlaying(id));
    EXPECT_EQ(device.playLog().countForClip("c"), 1u);
}

TEST(NullDevice, StopEndsThePlayAtOnce) {
    NullAudioDevice device;
    const PlayId id = device.play(Clip::silent("c", 2.0), 1.0f, "src");
    device.advance(0.1);
    device.stop(id);
    EXPECT_FALSE(device.isPlaying(id));
    device.advance(0.1);
    EXPECT_FALSE(device.isPlaying(id));
}

TEST(NullDevice, StopOfOnePlayLeavesOthersPlaying) {
    NullAudioDevice device;
    const PlayId a = device.play(Clip::silent("a", 1.0), 1.0f, "one");
    const PlayId b = device.play(Clip::silent("b", 1.0), 1.0f, "two");
    device.stop(a);
    EXPECT_FALSE(device.isPlaying(a));
    EXPECT_TRUE(device.isPlaying(b));
}

// A named source holds one play at a time. The second call ends the first even though clip and
// source are the same, and hands out a new id.
TEST(NullDevice, PlayingAgainOnASourceReplacesItsPlay) {
    NullAudioDevice device;
    const PlayId first = device.play(Clip::silent("a", 1.0), 1.0f, "e7");
    const PlayId second = device.play(Clip::silent("a", 1.0), 1.0f, "e7");
    EXPECT_NE(first, second);
    EXPECT_FALSE(device.isPlaying(first));
    EXPECT_TRUE(device.isPlaying(second));
}

// An empty source name is not treated as a shared source, so these plays do not replace each
// other.
TEST(NullDevice, AnonymousPlaysOverlap) {
    NullAudioDevice device;
    const PlayId a = device.play(Clip::silent("a", 1.0), 1.0f, "");
    const PlayId b = device.play(Clip::silent("a", 1.0), 1.0f, "");
    EXPECT_TRUE(device.isPlaying(a));
    EXPECT_TRUE(device.isPlaying(b));
}

// Unlike a clip of zero length, a null clip yields an invalid id and leaves no record. Asking
// about that invalid id is allowed and answers false.
TEST(NullDevice, NullClipPlaysNothingAndIsNotLogged) {
    NullAudioDevice device;
    const PlayId id = device.play(nullptr, 1.0f, "src");
    EXPECT_FALSE(id.valid());
    EXPECT_FALSE(device.isPlaying(id));
    EXPECT_TRUE(device.playLog().records().empty());
}

TEST(NullDevice, StaleIdsStayStaleAfterNewPlays) {
    NullAudioDevice device;
    // The 0.1 s clip has run out after the 0.2 s step, and the next play uses the same source.
    // Stopping goes by id and not by source, otherwise the old id would end the new play.
    const PlayId old = device.play(Clip::silent("a", 0.1), 1.0f, "src");
    device.advance(0.2);
    const PlayId fresh = device.play(Clip::silent("a", 1.0), 1.0f, "src");
    EXPECT_NE(old, fresh);
    EXPECT_FALSE(device.isPlaying(old));
    device.stop(old);  // must not touch the fresh play
    EXPECT_TRUE(device.isPlaying(fresh));
}

struct GainCase {
    float value;
    float gain;
};

class MasterGain : public ::testing::TestWithParam<GainCase> {};

// The stored value is returned as it was set, and only the derived gain is limited to 0 to 1.
// Setting 12 reads back as 12 with a gain of 1.0, and -1 reads back as -1 with a gain of 0.
TEST_P(MasterGain, ValueIsKeptAndGainIsTenthClamped) {
    NullAudioDevice device;
    device.setMasterVolume(GetParam().value);
    EXPECT_FLOAT_EQ(device.masterVolume(), GetParam().value);
    EXPECT_FLOAT_EQ(device.masterGain(), GetParam().gain);
}

INSTANTIATE_TEST_SUITE_P(Cases, MasterGain,
                         ::testing::Values(GainCase{0.0f, 0.0f}, GainCase{5.0f, 0.5f},
                                           GainCase{8.0f, 0.8f}, GainCase{10.0f, 1.0f},
                                           GainCase{12.0f, 1.0f}, GainCase{-1.0f, 0.0f}));

TEST(NullDevice, MasterVolumeStartsAtFullScale) {
    NullAudioDevice device;
    EXPECT_FLOAT_EQ(device.masterVolume(), 10.0f);
    EXPECT_FLOAT_EQ(device.masterGain(), 1.0f);
}

TEST(PlayLog, RecordsEveryPlayWithSourceClipVolumeAndTime) {
    NullAudioDevice device;
    device.setMasterVolume(8.0f);
    device.play(Clip::silent("en/42", 0.3), 0.2f, "e42");
    device.advance(0.5);
    device.play(Clip::silent("en/B", 0.3), 1.5f, "B");
    device.play(Clip::silent("en/42", 0.3), 1.0f, "e42");

    // This is a reference to the device's own list, so the entries have to be checked before clear
    // is called below.
    const auto& r = device.playLog().records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].source, "e42");
    EXPECT_EQ(r[0].clip, "en/42");
    EXPECT_FLOAT_EQ(r[0].volume, 0.2f);
    // The log holds the master value of 8 and not the gain of 0.8, and it is kept apart from the
    // play's own volume.
    EXPECT_FLOAT_EQ(r[0].masterVolume, 8.0f);
    EXPECT_DOUBLE_EQ(r[0].realTime, 0.0);
    EXPECT_EQ(r[1].clip, "en/B");
    EXPECT_FLOAT_EQ(r[1].volume, 1.0f);  // clamped
    // Record times are the sum of the steps advanced so far, so the second play is stamped 0.5.
    EXPECT_DOUBLE_EQ(r[1].realTime, 0.5);

    EXPECT_EQ(device.playLog().countForSource("e42"), 2u);
    EXPECT_EQ(device.playLog().countForClip("en/B"), 1u);
    EXPECT_EQ(device.playLog().countForClip("en/7"), 0u);

    device.playLog().clear();
    EXPECT_TRUE(device.playLog().records().empty());
    EXPECT_EQ(device.playLog().countForSource("e42"), 0u);
}

}  // namespace
}  // namespace tombola::engine
