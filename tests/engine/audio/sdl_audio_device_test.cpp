/*
 * Opens an SDL audio device under a driver name that cannot work and checks that it falls back to
 * the dummy driver and still behaves like a full device. Plays are tied to mixer channels, so the
 * checks compare the device's answers with what SDL_mixer reports for the same channel. Play
 * lengths still follow advance and not the mixer's progress. The factory tests at the end cover
 * the choice between the null device and the SDL one.
 */
#include "engine/audio/sdl_audio_device.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/null_audio_device.hpp"

namespace tombola::engine {
namespace {

// This machine (like CI) has no sound card; naming a driver that does not exist
// makes the first open fail on any machine, so the fallback path always runs.
class SdlDeviceFallback : public ::testing::Test {
  protected:
    // The variable must be set before open, since SDL reads it when audio starts. The log callback
    // writes to a member of the fixture, which is declared before the device and so outlives it.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "tombola-no-such-driver", 1);
        device = SdlAudioDevice::open([this](const std::string& l) { log.push_back(l); });
        ASSERT_TRUE(device) << (log.empty() ? "" : log.back());
    }
    // The device is closed first, then the variable is removed, because it belongs to the whole
    // process and would affect later tests.
    void TearDown() override {
        device.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    std::vector<std::string> log;
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlDeviceFallback, StartsOnTheDummyDriverWithOneLogLine) {
    EXPECT_EQ(device->describe(), "sdl:dummy");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("dummy"), std::string::npos) << log[0];
}

TEST_F(SdlDeviceFallback, EachPlayingSourceGetsItsOwnChannel) {
    const ClipPtr clip = Clip::silent("c", 1.0);
    const PlayId a = device->play(clip, 1.0f, "e1");
    const PlayId b = device->play(clip, 1.0f, "e2");
    ASSERT_GE(device->channelOf(a), 0);
    ASSERT_GE(device->channelOf(b), 0);
    EXPECT_NE(device->channelOf(a), device->channelOf(b));
    EXPECT_EQ(Mix_Playing(device->channelOf(a)), 1);
}

TEST_F(SdlDeviceFallback, AllocatesMoreChannelsWhenAllAreBusy) {
    const ClipPtr clip = Clip::silent("c", 1.0);
    const int start = device->channelCount();
    std::vector<PlayId> plays;
    // Runs start + 1 times, one more than the channels available, and gives each play its own
    // source so that none replaces another.
    for (int i = 0; i <= start; ++i)
        plays.push_back(device->play(clip, 1.0f, "s" + std::to_string(i)));
    EXPECT_GT(device->channelCount(), start);
    for (PlayId id : plays) EXPECT_GE(device->channelOf(id), 0);
}

TEST_F(SdlDeviceFallback, StopHaltsTheChannel) {
    const PlayId id = device->play(Clip::silent("c", 1.0), 1.0f, "e1");
    // The channel number is saved before stopping, because afterwards the device answers -1 and
    // the mixer could no longer be asked about it.
    const int ch = device->channelOf(id);
    ASSERT_GE(ch, 0);
    device->stop(id);
    EXPECT_FALSE(device->isPlaying(id));
    EXPECT_EQ(device->channelOf(id), -1);
    EXPECT_EQ(Mix_Playing(ch), 0);
}

TEST_F(SdlDeviceFallback, ChannelVolumeIsPlayVolumeTimesMasterGain) {
    device->setMasterVolume(5.0f);
    const PlayId id = device->play(Clip::silent("c", 1.0), 0.5f, "e1");
    const int ch = device->channelOf(id);
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Volume(ch, -1), 32);  // 0.5 x 0.5 x 128
    // Passing -1 to Mix_Volume only reads the volume. The change of master volume reaches a
    // channel that is already playing: 0.5 x 1.0 x 128 = 64.
    device->setMasterVolume(10.0f);
    EXPECT_EQ(Mix_Volume(ch, -1), 64);
    device->setVolume(id, 0.0f);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
}

TEST_F(SdlDeviceFallback, TimingFollowsAdvancedRealTime) {
    const PlayId id = device->play(Clip::silent("c", 0.5), 1.0f, "e1");
    device->advance(0.49);
    EXPECT_TRUE(device->isPlaying(id));
    device->advance(0.02);
    EXPECT_FALSE(device->isPlaying(id));
    // Once 0.51 s have been advanced, the 0.5 s play has ended and its id no longer maps to a
    // channel.
    EXPECT_EQ(device->channelOf(id), -1);
}

TEST(AudioDeviceFactory, HeadlessGivesTheNullDevice) {
    std::vector<std::string> log;
    const auto device = makeAudioDevice(true, [&](const std::string& l) { log.push_back(l); });
    ASSERT_TRUE(device);
    EXPECT_EQ(device->describe(), "null");
    EXPECT_TRUE(log.empty());
}

TEST(AudioDeviceFactory, WindowedAlwaysGivesAWorkingDevice) {
    setenv("SDL_AUDIODRIVER", "tombola-no-such-driver", 1);
    std::vector<std::string> log;
    auto device = makeAudioDevice(false, [&](const std::string& l) { log.push_back(l); });
    ASSERT_TRUE(device);
    const PlayId id = device->play(Clip::silent("c", 0.2), 1.0f, "x");
    EXPECT_TRUE(device->isPlaying(id));
    // The single line comes from the fallback to the dummy driver; the headless path above logs
    // nothing.
    EXPECT_EQ(log.size(), 1u);
    device.reset();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tombola::engine
