// The game in a terminal with no display, end to end: the real binary under
// a pseudo-terminal and behind a pipe, played by its keys. Each step waits
// for the line it needs; --fast runs the game clock as fast as it goes.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "terminal_session.hpp"

namespace tombola::test {
namespace {

using Mode = TerminalSession::Mode;

struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tombola-terminal-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

std::regex line(const std::string& pattern) { return std::regex(pattern); }

std::vector<std::string> args(const TempDir& d, const char* seed) {
    return {"--fast", "--seed", seed, "--store", d.path + "/settings.db"};
}

// Space until the drum takes it (a press while the last ball is still on its
// way is refused, as on the screen), then the call it brings.
struct Call {
    int ball = 0, count = 0, total = 0;
};
std::optional<Call> spin(TerminalSession& s) {
    for (;;) {
        s.send(" ");
        auto r = s.waitFor(line("^(spinning|not now: .*)$"));
        if (!r) return std::nullopt;
        if ((*r)[1] == "spinning") break;
    }
    auto c = s.waitFor(line("^called: (\\d+), (\\d+) of (\\d+)$"));
    if (!c) return std::nullopt;
    return Call{std::stoi((*c)[1]), std::stoi((*c)[2]), std::stoi((*c)[3])};
}

std::string joined(const std::vector<int>& v) {
    std::string out;
    for (int n : v) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

// The grid row of a range game of 1..10: drawn numbers in brackets.
void expectGridRow(const TerminalSession& s, const std::string& header,
                   const std::set<int>& drawn) {
    const auto& ls = s.lines();
    auto it = std::find(ls.rbegin(), ls.rend(), header);
    ASSERT_NE(it, ls.rend()) << s.transcript();
    const std::string row = *(it.base()) + " ";  // the line after the header; its end trimmed
    for (int n = 1; n <= 10; ++n) {
        std::string face = (n < 10 ? " " : "") + std::to_string(n);
        const std::string cell = drawn.count(n) ? "[" + face + "]" : " " + face + " ";
        EXPECT_NE(row.find(cell), std::string::npos) << n << " in \"" << row << "\"";
    }
}

TEST(TerminalCaller, RangeGameBySpaceKeptOnQuitResumedWithCAndItsBoard) {
    TempDir d;
    ASSERT_FALSE(d.path.empty());
    std::vector<int> balls;
    {
        // A person at a terminal: keys without Enter, a typed range.
        TerminalSession s(Mode::Pty, d.path, args(d, "5"));
        ASSERT_TRUE(s.waitFor(line("^Space or A starts a game of 75 balls"))) << s.transcript();
        s.send("n");
        ASSERT_TRUE(s.waitFor(line("^new game: type 75, 90, letters")));
        s.send("1-10\r");
        ASSERT_TRUE(s.waitFor(line("^new game: numbers 1 to 10$"))) << s.transcript();
        ASSERT_TRUE(s.waitFor(line("^ready: 0 / 10, Space spins$"))) << s.transcript();
        for (int i = 1; i <= 4; ++i) {
            auto c = spin(s);
            ASSERT_TRUE(c) << s.transcript();
            EXPECT_EQ(c->count, i);
            EXPECT_EQ(c->total, 10);
            balls.push_back(c->ball);
        }
        s.send("q");
        ASSERT_TRUE(s.waitFor(line("^game kept for a resume: 4 of 10 called$"))) << s.transcript();
        EXPECT_EQ(s.wait(), 0);
        EXPECT_TRUE(s.terminalRestored());
    }
    {
        // A script at a pipe: the saved game is there, C resumes it.
        TerminalSession s(Mode::Pipe, d.path, args(d, "6"));
        ASSERT_TRUE(
            s.waitFor(line("^saved game: numbers 1 to 10, 4 of 10 called \\(C resumes it\\)$")))
            << s.transcript();
        s.send("c");
        ASSERT_TRUE(s.waitFor(line("^resumed game: numbers 1 to 10$"))) << s.transcript();
        ASSERT_TRUE(s.waitFor(line("^ready: 4 / 10, Space spins$"))) << s.transcript();
        s.send("b");
        std::vector<int> sorted = balls;
        std::sort(sorted.begin(), sorted.end());
        auto drawn = s.waitFor(line("^drawn: (.*)$"));
        ASSERT_TRUE(drawn) << s.transcript();
        EXPECT_EQ((*drawn)[1], joined(sorted));
        expectGridRow(s, "board: numbers 1 to 10, 4 / 10",
                      std::set<int>(balls.begin(), balls.end()));
        for (int i = 5; i <= 10; ++i) {
            auto c = spin(s);
            ASSERT_TRUE(c) << s.transcript();
            EXPECT_EQ(c->count, i);
            balls.push_back(c->ball);
            if (i == 6) {
                // Five balls on the board, the sixth before the camera: the
                // read-back reads every ball called, the sixth too, in
                // ascending order.
                s.send("r");
                auto read = s.waitFor(line("^read-back: (.*)$"));
                ASSERT_TRUE(read) << s.transcript();
                std::vector<int> board(balls.begin(), balls.begin() + 6);
                std::sort(board.begin(), board.end());
                EXPECT_EQ((*read)[1], joined(board));
                ASSERT_TRUE(s.waitFor(line("^read-back done$")));
            }
        }
        ASSERT_TRUE(s.waitFor(line("^game over: all 10 called"))) << s.transcript();
        // The last ten, oldest first: every ball of the game in its order.
        std::string lastTen;
        for (const auto& l : s.lines())
            if (l.rfind("last ten balls: ", 0) == 0) lastTen = l;
        EXPECT_EQ(lastTen, "last ten balls: " + joined(balls));
        s.send("b");
        auto all = s.waitFor(line("^drawn: (.*)$"));
        ASSERT_TRUE(all);
        EXPECT_EQ((*all)[1], "1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
        expectGridRow(s, "board: numbers 1 to 10, 10 / 10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        // The end of the input, with nothing left in motion, ends the run.
        s.closeInput();
        EXPECT_EQ(s.wait(), 0);
    }
    std::sort(balls.begin(), balls.end());
    EXPECT_EQ(balls, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(TerminalCaller, AGameStartedHereResumesInTheAppAndBack) {
    TempDir d;
    std::vector<int> balls;
    {
        TerminalSession s(Mode::Pipe, d.path, args(d, "21"));
        s.send("n");
        ASSERT_TRUE(s.waitFor(line("^new game: type")));
        s.send("1-10\n");
        ASSERT_TRUE(s.waitFor(line("^ready: 0 / 10")));
        for (int i = 0; i < 2; ++i) {
            auto c = spin(s);
            ASSERT_TRUE(c) << s.transcript();
            balls.push_back(c->ball);
        }
        s.send("q");
        EXPECT_EQ(s.wait(), 0);
    }
    {
        // The app's own start menu resumes it (the window's scenes, run by a script)
        // and draws one more ball.
        const std::string script = d.path + "/resume.scn";
        std::ofstream(script) << "load inicio\n"
                                 "press btnContinua\n"
                                 "wait-until key Publicidad == 2 within 2\n"
                                 "press btnContinua\n"
                                 "wait-until field Toque.numeroVuelta >= 1 within 10\n"
                                 "expect field Cuenco.cuentaBolas == 2\n"
                                 "expect key BolasRango == 10\n"
                                 "wait 1.5\n"
                                 "expect count tag luz == 2\n"
                                 "wait-until param botones botones >= 1 within 15\n"
                                 "press btnGiraImg\n"
                                 "wait-until field Cuenco.cuentaBolas == 3 within 120\n"
                                 "wait-until field Cuenco.moverOn == 5 within 30\n";
        TerminalSession s(Mode::Pipe, d.path,
                          {"--headless", "--script", script, "--store", d.path + "/settings.db"});
        EXPECT_EQ(s.wait(), 0) << s.transcript();
    }
    {
        TerminalSession s(Mode::Pipe, d.path, args(d, "22"));
        ASSERT_TRUE(s.waitFor(line("^saved game: numbers 1 to 10, 3 of 10 called")));
        s.send("c");
        ASSERT_TRUE(s.waitFor(line("^ready: 3 / 10")));
        s.send("b");
        auto drawn = s.waitFor(line("^drawn: (\\d+), (\\d+), (\\d+)$"));
        ASSERT_TRUE(drawn) << s.transcript();
        for (int b : balls) {
            const std::string n = std::to_string(b);
            EXPECT_TRUE((*drawn)[1] == n || (*drawn)[2] == n || (*drawn)[3] == n)
                << b << " missing";
        }
        s.send("q");
        ASSERT_TRUE(s.waitFor(line("^game kept for a resume: 3 of 10 called$")));
        EXPECT_EQ(s.wait(), 0);
    }
}

TEST(TerminalCaller, OneKeyOnAPipePlaysAWhole75BallGameAndEnds) {
    // printf 'a' | tombola --fast
    TempDir d;
    TerminalSession s(Mode::Pipe, d.path, args(d, "8"));
    s.send("a");
    s.closeInput();
    EXPECT_EQ(s.wait(), 0);
    std::multiset<int> called;
    int lastCount = 0;
    std::regex call("^called: (\\d+), (\\d+) of 75$");
    for (const auto& l : s.lines()) {
        std::smatch m;
        if (!std::regex_match(l, m, call)) continue;
        called.insert(std::stoi(m[1]));
        EXPECT_EQ(std::stoi(m[2]), lastCount + 1) << l;
        lastCount = std::stoi(m[2]);
    }
    EXPECT_EQ(called.size(), 75u) << s.transcript();
    for (int n = 1; n <= 75; ++n) EXPECT_EQ(called.count(n), 1u) << n;
    const auto& ls = s.lines();
    EXPECT_NE(
        std::find(ls.begin(), ls.end(), "game over: all 75 called; N starts a new game, Q quits"),
        ls.end());
    // One line says there is no display, before anything of the game.
    ASSERT_FALSE(ls.empty());
    EXPECT_NE(ls.front().find("no display"), std::string::npos) << ls.front();
    EXPECT_EQ(
        std::count_if(ls.begin(), ls.end(),
                      [](const std::string& l) { return l.find("display") != std::string::npos; }),
        1);
}

TEST(TerminalCaller, RefusesWhatTheScreenRefusesAndGivesTheTerminalBackOnCtrlC) {
    TempDir d;
    TerminalSession s(Mode::Pty, d.path, args(d, "9"));
    ASSERT_TRUE(s.waitFor(line("^Space or A starts")));
    // No saved game yet, and a set the menu cannot start.
    s.send("c");
    ASSERT_TRUE(s.waitFor(line("^no saved game to resume$")));
    s.send("n");
    ASSERT_TRUE(s.waitFor(line("^new game: type")));
    s.send("1-2\r");
    ASSERT_TRUE(s.waitFor(line("^not a set: \"1-2\"")));
    s.send("m");
    ASSERT_TRUE(s.waitFor(line("^no game yet")));
    // A letters game: its calls are letters.
    s.send("n");
    ASSERT_TRUE(s.waitFor(line("^new game: type")));
    s.send("letters\r");
    ASSERT_TRUE(s.waitFor(line("^new game: letters$"))) << s.transcript();
    ASSERT_TRUE(s.waitFor(line("^ready: 0 / 27")));
    s.send(" ");
    ASSERT_TRUE(s.waitFor(line("^spinning$")));
    // One ball per spin: a second press while the drum turns is refused.
    s.send(" ");
    ASSERT_TRUE(s.waitFor(line("^not now: a ball is on its way$")));
    auto c = s.waitFor(line("^called: letter (\\d+) / (\\S+), 1 of 27$"));
    ASSERT_TRUE(c) << s.transcript();
    const std::string letters = "ABCDEFGHIJKLMN";
    const int n = std::stoi((*c)[1]);
    if (n <= 14) {
        EXPECT_EQ((*c)[2], std::string(1, letters[static_cast<size_t>(n - 1)]));
    }
    s.send("m");
    ASSERT_TRUE(s.waitFor(line("^sound off$")));
    s.send("2");
    ASSERT_TRUE(s.waitFor(line("^each number called (once|twice)$")));
    // The read-back needs five balls on the board.
    s.send("r");
    ASSERT_TRUE(s.waitFor(line("^(the read-back needs at least 5 balls called|not now: .*)$")));
    s.send("\x03");
    ASSERT_TRUE(s.waitFor(line("^game kept for a resume: 1 of 27 called$"))) << s.transcript();
    EXPECT_EQ(s.wait(), 0);
    EXPECT_TRUE(s.terminalRestored());
}

TEST(TerminalCaller, ASignalEndsTheRunAsQDoes) {
    TempDir d;
    TerminalSession s(Mode::Pty, d.path, args(d, "10"));
    ASSERT_TRUE(s.waitFor(line("^Space or A starts")));
    s.signal(SIGTERM);
    ASSERT_TRUE(s.waitFor(line("^bye$"))) << s.transcript();
    EXPECT_EQ(s.wait(), 0);
    EXPECT_TRUE(s.terminalRestored());
}

}  // namespace
}  // namespace tombola::test
