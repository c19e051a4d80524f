/*
 * Exercises the bank that hands out spoken clips by name, such as "en/42". A clip comes from a
 * recording in the pack folder when there is a usable one, otherwise from the fixed set or the
 * synthesiser. The fixture gives a test its own empty folder and collects the bank's log lines, so
 * a test writes its pack files, builds a bank, then checks both the clips and what was logged. The
 * default folder test stands apart: it changes environment variables and needs no bank.
 */
#include "engine/audio/voice_bank.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/audio/fixed_voice_clips.hpp"
#include "engine/audio/silence_trim.hpp"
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
        // A run that was killed may have left recordings here, and they would replace clips the
        // test expects to be synthesised.
        fs::remove_all(pack);
        // Parameterised suite and test names contain slashes, so the path can be several levels
        // deep and needs create_directories.
        fs::create_directories(pack);
    }
    void TearDown() override { fs::remove_all(pack); }

    // The log callback holds this fixture's address, so the bank must not outlive the test. A bank
    // local to the test body is gone before TearDown() runs.
    VoiceBank makeBank() {
        return VoiceBank(
            {.packFolder = pack, .log = [this](const std::string& l) { log.push_back(l); }});
    }

    fs::path pack;
    std::vector<std::string> log;
};

// Looks at the half-open range [from, to), cut off at the end of the samples, so a window longer
// than the clip is allowed. An empty range counts as silent.
bool loudWithin(const std::vector<float>& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        if (std::fabs(s[i]) > SilenceTrim::kThreshold) return true;
    return false;
}

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one in VoiceBankFixture.
class EveryClipOfALanguage : public VoiceBankFixture,
                             public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EveryClipOfALanguage, IsATrimmedClipOfPlausibleLength) {
    VoiceBank bank = makeBank();
    for (VoiceSet set : {VoiceSet::Numbers, VoiceSet::ColumnLetters, VoiceSet::Letters}) {
        const auto names = VoiceBank::clipNames(GetParam(), set);
        // Without this count, a short or empty list would let the loop below pass while checking
        // too little.
        ASSERT_EQ(static_cast<int>(names.size()), VoiceClipName::setSize(set));
        bank.prepare(GetParam(), set);
        for (const std::string& name : names) {
            const ClipPtr clip = bank.get(name);
            ASSERT_TRUE(clip) << name;
            EXPECT_EQ(clip->name(), name);
            EXPECT_GT(clip->length(), 0.1) << name;
            EXPECT_LT(clip->length(), 2.0) << name;
            // Sound starts and ends within the kept margin (plus a little slack).
            const auto window =
                static_cast<std::size_t>(clip->sampleRate() * SilenceTrim::kMarginSeconds * 1.5);
            // With the 10 ms margin, a clip at 16 kHz has a window of about 240 samples: 160 for
            // the margin and half as many again as slack.
            const auto& s = clip->samples();
            EXPECT_TRUE(loudWithin(s, 0, window)) << name << " starts with silence";
            // std::min keeps the unsigned subtraction from wrapping when the clip is shorter than
            // the window; the range then starts at 0.
            EXPECT_TRUE(loudWithin(s, s.size() - std::min(window, s.size()), s.size()))
                << name << " ends with silence";
        }
    }
    // The pack is empty, so this also shows that clips without a recording are made without a log
    // line.
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryClipOfALanguage,
                         ::testing::ValuesIn(VoiceClipName::kLanguages),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

TEST_F(VoiceBankFixture, NamedClipsResolveAndAreCached) {
    VoiceBank bank = makeBank();
    // One name from each set: a number, a column letter and a letter of the alphabet by its
    // position.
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
    // Compares the audio itself. Two clip objects with equal samples would fail here.
    EXPECT_NE(bank.get("en/7")->samples(), bank.get("es/7")->samples());
}

TEST_F(VoiceBankFixture, UnknownNamesGiveNull) {
    VoiceBank bank = makeBank();
    // The numbers lie just outside 1 to 100 and "en/abc28" just past the last letter, 27. "en/Q"
    // is a letter but not a column letter, and "de" and "xx" are not known languages.
    for (const char* name : {"", "en", "de/42", "en/0", "en/101", "en/abc28", "xx/B", "en/Q"})
        EXPECT_EQ(bank.get(name), nullptr) << name;
    EXPECT_TRUE(log.empty());
}

TEST_F(VoiceBankFixture, RecordingInThePackReplacesThatClipOnly) {
    // 8000 values: 1 s at 8 kHz mono, 0.5 s as stereo frames (both channels alike,
    // so the mono mix keeps the square wave).
    std::vector<std::int16_t> tone(8000);
    // Indices 0 and 1 give -12000, 2 and 3 give 12000, so both halves of a stereo frame are equal.
    // A sign change at every value would average each frame to zero.
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>((i / 2) % 2 ? 12000 : -12000);
    test::writeFile(pack / "en" / "42.wav", test::wavWith([&](test::WavSpec& s) {
                        s.channels = 2;
                        s.sampleRate = 8000;
                        s.samples = tone;
                    }));
    test::writeFile(pack / "fr" / "abc5.wav", test::wavWith([&](test::WavSpec& s) {
                        s.sampleRate = 8000;
                        s.samples = tone;
                    }));

    // The recordings are written before the bank exists, so the test does not depend on when the
    // bank looks into the folder.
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
    // The rate tells the sources apart: 8000 Hz marks a recording written above, and a synthesised
    // clip has another rate.
    EXPECT_NE(synthesised->sampleRate(), 8000);
    EXPECT_TRUE(log.empty()) << "a missing recording is no error: " << (log.empty() ? "" : log[0]);
}

TEST_F(VoiceBankFixture, FixedClipsStandInForTheSynthesiserButNotForARecording) {
    std::vector<std::int16_t> tone(8000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(i % 2 ? 12000 : -12000);
    test::writeFile(pack / "es" / "42.wav", test::wavWith([&](test::WavSpec& s) {
                        s.sampleRate = 8000;
                        s.samples = tone;
                    }));

    const FixedVoiceClips& fixed = FixedVoiceClips::instance();
    // Counts the names that are looked up, to compare with the size of the fixed set afterwards.
    std::size_t every = 0;
    for (std::string_view lang : VoiceClipName::kLanguages)
        for (VoiceSet set : {VoiceSet::Numbers, VoiceSet::ColumnLetters, VoiceSet::Letters})
            for (const std::string& name : VoiceBank::clipNames(lang, set)) {
                EXPECT_TRUE(fixed.get(name)) << name;
                ++every;
            }
    // Each name was found above, so an equal count means the set has no clip beyond the listed
    // names.
    EXPECT_EQ(fixed.size(), every);
    EXPECT_EQ(fixed.get("es/101"), nullptr);

    // Built by hand because makeBank() passes no fixed clips. The bank gets the address of the
    // set, which has to outlive it.
    VoiceBank bank({.packFolder = pack,
                    .log = [this](const std::string& l) { log.push_back(l); },
                    .fixedClips = &fixed});
    // "es/41" is the neighbour of the recorded "es/42", so it shows that one recording does not
    // switch off the fixed clips for the rest of its language.
    for (const char* name : {"es/41", "fr/B", "pt/abc27"})
        EXPECT_EQ(bank.get(name), fixed.get(name)) << name;
    ASSERT_TRUE(bank.get("es/42"));
    EXPECT_EQ(bank.get("es/42")->sampleRate(), 8000)
        << "the recording in the pack is the user's choice";
    EXPECT_TRUE(log.empty());
}

// Whatever sits in the pack under a clip's name, the game goes on: that clip
// is the synthesised one, and one line names the file.
TEST_F(VoiceBankFixture, BadPackFilesFallBackWithOneLineEach) {
    struct Case {
        const char* clip;  // "es/B" -> es/B.wav
        // Receives the full path of the .wav to create and must see to the parent folder itself;
        // test::writeFile() does that on its own.
        std::function<void(const fs::path&)> make;
    };
    // The order matters: log line i is later matched with case i.
    const Case cases[] = {
        {"es/B",
         [](const fs::path& p) {
             // Format tag 3 means floating point in a WAV header, which does not fit the 16 bits
             // per sample left at the default.
             test::writeFile(p, test::wavWith([](test::WavSpec& s) {
                                 s.formatTag = 3;
                                 s.samples = {1, 2, 3};
                             }));
         }},
        {"en/42", [](const fs::path& p) { fs::create_directories(p); }},
        {"en/7",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             // The device never reaches an end, so reading it as a file would not finish.
             fs::create_symlink("/dev/zero", p);
         }},
        {"en/8",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             // The target is not created, so the link dangles. A name that is simply absent is no
             // error, but this one exists in the pack and has to be logged.
             fs::create_symlink(p.parent_path() / "gone.wav", p);
         }},
        {"en/9",
         [](const fs::path& p) {
             // A plain open of a pipe for reading waits for a writer. None comes, so a bank that
             // did this would hang the test.
             fs::create_directories(p.parent_path());
             ::mkfifo(p.c_str(), 0600);
         }},
        {"en/10",
         [](const fs::path& p) {
             // Header and samples are well formed, which leaves the file size as the only reason
             // to refuse it.
             test::writeFile(p, test::wavWith([](test::WavSpec& s) { s.samples = {1000, 2000}; }));
             fs::resize_file(p, 500u << 20);  // sparse: no room taken on the disk
         }},
        {"en/11",
         [](const fs::path& p) {
             test::writeFile(p, test::wavWith([](test::WavSpec& s) {
                                 // At 1 Hz the 4000 samples would play for 4000 seconds.
                                 s.sampleRate = 1;
                                 s.samples.assign(4000, 9000);
                             }));
         }},
        {"fr/abc5",
         [](const fs::path& p) {
             test::writeFile(p, test::wavWith([](test::WavSpec& s) {
                                 // 240000 samples at 8 kHz are 30 seconds: a valid file, but far
                                 // longer than a spoken call.
                                 s.sampleRate = 8000;
                                 s.samples.assign(8000 * 30, 9000);
                             }));
         }},
    };
    for (const Case& c : cases) c.make(pack / (std::string(c.clip) + ".wav"));

    VoiceBank bank = makeBank();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        const ClipPtr clip = bank.get(c.clip);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.1);
        // The bound also catches the 30 second recording if it got through.
        EXPECT_LT(clip->length(), 5.0) << "the synthesised call";
        EXPECT_NE(clip->sampleRate(), 1);
        // Asks again to show that a bad file is not reported a second time.
        bank.get(c.clip);
    }
    // This set contains "es/B", whose bad file was already logged, so preparing it must not add
    // another line.
    bank.prepare("es", VoiceSet::ColumnLetters);
    // Fatal on a mismatch, because the loop below indexes the log by case number.
    ASSERT_EQ(log.size(), std::size(cases)) << "one line for each bad file, once";
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NE(log[i].find((pack / (std::string(cases[i].clip) + ".wav")).string()),
                  std::string::npos)
            << log[i];
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // A null value removes the variable for the scope. The old value is copied before anything
    // changes, since setenv may invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again, not left as an empty string.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

TEST(VoiceBankPackFolder, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // A relative XDG_DATA_HOME is passed over in favour of HOME, and with neither variable the
    // result is an empty path.
    for (const Case& c :
         {Case{"/data/home", "/home/u", "/data/home/tombola/voices"},
          Case{"relative/ignored", "/home/u", "/home/u/.local/share/tombola/voices"},
          Case{nullptr, "/home/u", "/home/u/.local/share/tombola/voices"},
          Case{nullptr, nullptr, fs::path{}}}) {
        // Both objects end with each round and restore the real environment, so no case sees the
        // values of the one before.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(VoiceBank::defaultPackFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace tombola::engine
