// Export and verify: a finished game's JSON replays to its balls; a record
// with a ball changed fails at that ball, one from another build is refused,
// a commitment that does not fit its seed fails, and broken files give one
// line naming the file and the line.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/draw_verifier.hpp"
#include "app/record_cli.hpp"
#include "record/draw_commitment.hpp"
#include "record/game_recorder.hpp"
#include "record/record_format.hpp"
#include "record_game.hpp"

namespace tombola::test {
namespace {

namespace fs = std::filesystem;
using Verdict = app::DrawVerifier::Result::Verdict;
using record::RecordFormat;

constexpr int kBalls = 8;

// One game is played for the whole suite and kept as JSON text. Each test parses a record of its
// own from it with game(), so changing a ball, a seed or a setting in one test does not reach the
// next.
class RecordVerify : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() /
                            ("tombola-verify-" + std::to_string(::getpid())));
        json_ = new std::string(finishedGameJson(*dir_, kBalls, 11));
    }
    // The directory is removed first because its path is read through dir_, which is deleted right
    // after.
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
        delete json_;
    }
    // The checks are EXPECT because ASSERT returns without a value and cannot stand in a function
    // that returns one. The run therefore goes on after a failure, and the empty record keeps
    // front() from being called on an empty list.
    static record::GameRecord game() {
        auto parsed = RecordFormat::parseJson(*json_, "game.json");
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.games.size(), 1u);
        return parsed.games.empty() ? record::GameRecord{} : parsed.games.front();
    }
    static app::DrawVerifier::Result verify(const record::GameRecord& g) {
        return app::DrawVerifier::verify(g, record::GameRecorder::thisBuild());
    }
    // The stream is a temporary, closed at the end of its statement, so the file is complete when
    // the path is returned. Binary mode writes the text byte for byte.
    static std::string writeFile(const std::string& name, const std::string& text) {
        const fs::path p = *dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // GoogleTest builds a new fixture object for each test, so what the suite shares must be
    // static.
    static fs::path* dir_;
    static std::string* json_;
};
fs::path* RecordVerify::dir_ = nullptr;
std::string* RecordVerify::json_ = nullptr;

TEST_F(RecordVerify, FinishedGameRoundTripsThroughVerify) {
    const record::GameRecord g = game();
    ASSERT_TRUE(g.finished);
    EXPECT_TRUE(record::DrawCommitment::isSeed(g.seed))
        << "the seed is revealed once the game is over";
    EXPECT_EQ(g.commitment.size(), 12u);
    ASSERT_EQ(g.balls.size(), static_cast<size_t>(kBalls));
    EXPECT_FALSE(g.inputs.empty()) << "the automatic-play press is on record";
    const auto r = verify(g);
    EXPECT_EQ(r.verdict, Verdict::Verified) << r.message;
    EXPECT_EQ(r.message,
              "verified: " + std::to_string(kBalls) + " of " + std::to_string(kBalls) + " balls");
    EXPECT_EQ(r.exitCode(), 0);
    // The command: the same file, the same verdict and exit code.
    EXPECT_EQ(app::RecordCli::run({"verify", writeFile("game.json", *json_)}), 0);
}

TEST_F(RecordVerify, OneBallChangedFailsAtThatBall) {
    for (int position : {1, 4, kBalls}) {
        record::GameRecord g = game();
        auto& ball = g.balls[static_cast<size_t>(position - 1)];
        // With eight balls, 3 becomes 4 and 8 becomes 8 % 8 + 1 = 1: the result stays within 1 to
        // 8 and is never the ball it replaces.
        ball.ball = ball.ball % kBalls + 1;  // another ball of the set
        const auto r = verify(g);
        EXPECT_EQ(r.verdict, Verdict::Differs) << "ball " << position;
        EXPECT_EQ(r.exitCode(), 1);
        EXPECT_NE(r.message.find("ball " + std::to_string(position) + " differs"),
                  std::string::npos)
            << r.message;
        // One wrong ball must not spoil the others: those before and after it still match, and
        // only the changed position fails.
        for (const auto& c : r.balls)
            EXPECT_EQ(c.matches(), c.position != position) << "ball " << c.position;
    }
}

TEST_F(RecordVerify, AnotherBuildIsRefusedNamingBoth) {
    record::GameRecord g = game();
    g.build = "tombola 0.0.9 linux-x86_64";
    const auto r = verify(g);
    EXPECT_EQ(r.verdict, Verdict::OtherBuild);
    // Exit code 2 keeps a record that cannot be judged here apart from one that was replayed and
    // failed, which gives 1.
    EXPECT_EQ(r.exitCode(), 2);
    EXPECT_NE(r.message.find("tombola 0.0.9 linux-x86_64"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(record::GameRecorder::thisBuild()), std::string::npos) << r.message;
    // The command reads a file, so the build is changed in the JSON itself to take the same
    // refusal through RecordCli.
    nlohmann::json j = nlohmann::json::parse(*json_);
    j["games"][0]["build"] = "tombola 0.0.9 linux-x86_64";
    EXPECT_EQ(app::RecordCli::run({"verify", writeFile("other-build.json", j.dump())}), 2);
}

TEST_F(RecordVerify, CommitmentMustFitSeedBuildAndSettings) {
    record::GameRecord seedChanged = game();
    // A 0 becomes 1 and any other character becomes 0, so the seed is sure to differ whatever it
    // began with.
    seedChanged.seed[0] = seedChanged.seed[0] == '0' ? '1' : '0';
    record::GameRecord settingsChanged = game();
    settingsChanged.parts[0].settings += "SaveAudio=i:1\n";
    record::GameRecord commitmentChanged = game();
    commitmentChanged.commitment = "000000000000";
    // Each record has one of the three altered and the rest left as played, so the commitment is
    // shown to depend on the seed and on the settings, and to be compared with what is on record.
    for (const auto* g : {&seedChanged, &settingsChanged, &commitmentChanged}) {
        const auto r = verify(*g);
        EXPECT_EQ(r.verdict, Verdict::Differs);
        EXPECT_FALSE(r.commitmentMatches);
        EXPECT_NE(r.message.find("commitment"), std::string::npos) << r.message;
    }
}

TEST_F(RecordVerify, UnfinishedGameKeepsItsSeed) {
    record::GameRecord g = game();
    g.finished = false;
    const std::string text = RecordFormat::json({g});
    EXPECT_EQ(text.find(g.seed), std::string::npos)
        << "an open game's export shows only the commitment";
    EXPECT_NE(text.find(g.commitment), std::string::npos);
    EXPECT_EQ(RecordFormat::csv({g}).find(g.seed), std::string::npos);
    // The exported text is read back without trouble, but with no seed in it there is nothing to
    // replay from, hence a verdict of its own and not Differs.
    const auto parsed = RecordFormat::parseJson(text, "open.json");
    ASSERT_EQ(parsed.games.size(), 1u);
    const auto r = verify(parsed.games[0]);
    EXPECT_EQ(r.verdict, Verdict::Unverifiable);
    EXPECT_EQ(r.exitCode(), 1);
}

TEST_F(RecordVerify, BrokenFilesGiveOneLineNamingFileAndLine) {
    const std::string good = *json_;
    std::string noTick = good;
    const auto tick = noTick.find("\"tick\": ");
    // The eight characters replaced are the key, its colon and the space, so the old number
    // becomes the value of x: "tick": 40 turns into "tick": "soon", "x": 40. The text is still
    // valid JSON and only the type of the field is wrong.
    noTick.replace(tick, 8, "\"tick\": \"soon\", \"x\": ");
    // The error names the line where the object holding the bad field opens.
    const auto brace = good.rfind('{', tick);
    // The line is one more than the newlines before the brace. It is counted in the good text but
    // holds for the changed one too, as both are the same up to the tick.
    const int tickObjectLine =
        1 + static_cast<int>(
                std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(brace), '\n'));
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {good.substr(0, good.size() / 2), 0},  // cut short: the line where it ends
        {"{\n \"format\": \"tombola-game-record\",\n \"version\": 1,\n \"games\": [ 3 ]\n}\n", 4},
        {"{\n \"format\": \"something else\"\n}\n", 1},
        {"\n\n[1, 2,,]\n", 3},
        {noTick, tickObjectLine},
    };
    for (const Case& c : cases) {
        const auto parsed = RecordFormat::parseJson(c.text, "game.json");
        EXPECT_TRUE(parsed.games.empty());
        ASSERT_EQ(parsed.error.rfind("game.json:", 0), 0u) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        if (c.line > 0) {
            EXPECT_EQ(parsed.error.rfind("game.json:" + std::to_string(c.line) + ":", 0), 0u)
                << parsed.error;
        }
        // The command must refuse the same text with 1, the code of a failed check, and not the 2
        // of another build.
        EXPECT_EQ(app::RecordCli::run({"verify", writeFile("broken.json", c.text)}), 1);
    }
}

}  // namespace
}  // namespace tombola::test
