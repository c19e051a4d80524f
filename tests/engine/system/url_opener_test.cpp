// UrlOpener: which addresses are opened, that an address reaches the opener
// as exactly one argument with no shell in between, and the headless record.

#include "engine/system/url_opener.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace tombola::test {
namespace {

using engine::Log;
using engine::LogLevel;
using engine::UrlOpener;
namespace fs = std::filesystem;

// Checks UrlOpener from two sides. The table runs it in headless mode and compares the answer, the
// opened and refused records and the log, while the FakeOpener fixture gives it a shell script as
// the opener, so that a real child process writes down what it received. The flag in each row is
// the answer open() must give, and it also decides which record grows. A child runs beside the
// test, so the process tests wait for it before they look at its output.
struct AddressCase {
    const char* url;
    bool opened;
};

class Address : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Address, OnlyAbsoluteHttpAndHttpsAddressesAreOpened) {
    const AddressCase& c = GetParam();
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so the previous sink goes back before lines is
    // destroyed. Info lines are skipped to leave the refusal's own line to be counted.
    auto previous = Log::setSink([&](LogLevel level, std::string_view m) {
        if (level != LogLevel::Info) lines.emplace_back(m);
    });
    UrlOpener opener(UrlOpener::Mode::Headless);
    EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
    Log::setSink(std::move(previous));
    EXPECT_EQ(opener.opened().size(), c.opened ? 1u : 0u);
    EXPECT_EQ(opener.refused().size(), c.opened ? 0u : 1u);
    EXPECT_EQ(lines.size(), c.opened ? 0u : 1u) << "a refusal is one logged line";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Address,
    ::testing::Values(
        AddressCase{"https://www.example.com/", true}, AddressCase{"http://example.com", true},
        AddressCase{"HTTPS://EXAMPLE.COM/Page?x=1#top", true},
        AddressCase{"hTtP://127.0.0.1:8080/a", true},
        AddressCase{"https://user@example.com/", true}, AddressCase{"https://[::1]:443/", true},
        AddressCase{"https://example.com/a;b&c=$(id)", true},  // harmless without a shell
        AddressCase{"javascript:alert(1)", false},
        AddressCase{"JavaScript://example.com/%0aalert(1)", false},
        AddressCase{"file:///etc/passwd", false}, AddressCase{"mailto:someone@example.com", false},
        AddressCase{"ftp://example.com/", false}, AddressCase{"httpx://example.com/", false},
        AddressCase{"/relative/path", false}, AddressCase{"example.com", false},
        AddressCase{"https:example.com", false}, AddressCase{"https://", false},
        AddressCase{"https:///path", false}, AddressCase{"https://:80/", false},
        AddressCase{"https://[/", false}, AddressCase{"", false},
        AddressCase{" https://example.com/", false},
        AddressCase{"https://example.com/ --help", false},
        AddressCase{"https://example.com/\n", false}, AddressCase{"https://exa\tmple.com/", false},
        AddressCase{"https://example.com/\x7f", false},
        AddressCase{"-https://example.com/", false}));

// A stand-in for xdg-open that writes its argument count and arguments next
// to itself.
class FakeOpener : public ::testing::Test {
  protected:
    fs::path dir;
    fs::path script;
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so it needs a writable string, and dir is
        // taken from it only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "tombola-opener-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        script = dir / "opener";
        // The stream is a temporary, closed at the end of this statement, so the script is whole
        // on disk before it is run. It finds its folder from its own path and writes the count
        // first, then one argument per line.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/args\"\n"
                                 "printf '%s\\n' \"$#\" > \"$out\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that was never written gives an empty list, which cannot equal an expected count and
    // address.
    std::vector<std::string> recordedArgs() const {
        std::ifstream in(dir / "args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(FakeOpener, AddressIsOneArgumentAndNoShellRunsIt) {
    // Separators, both kinds of command substitution and both quotes would each mean something to
    // a shell. ${IFS} takes the place of a space, which open() would refuse.
    const std::string url =
        "https://example.com/?q=a;b&c=$(touch${IFS}pwned)`touch${IFS}pwned2`'\"";
    UrlOpener opener(UrlOpener::Mode::Desktop, script.string());
    ASSERT_TRUE(opener.open(url));
    // The script may still be writing when open() returns.
    opener.waitForChildren();
    EXPECT_EQ(recordedArgs(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned2"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{url});
}

// An opener that has exited is collected by the next poll, not left a zombie
// until the next link.
TEST_F(FakeOpener, AnOpenerThatExitedIsCollectedByTheNextPoll) {
    UrlOpener opener(UrlOpener::Mode::Desktop, script.string());
    ASSERT_TRUE(opener.open("https://example.com/"));
    EXPECT_EQ(opener.running(), 1u);
    siginfo_t info{};
    // Waits for the opener to exit, leaving it to be collected.
    ASSERT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    opener.poll();
    EXPECT_EQ(opener.running(), 0u);
    info = {};
    // Cleared so that ECHILD can come only from the call below. With WNOHANG a child still running
    // would give 0, so -1 with ECHILD means this process has no children left.
    errno = 0;
    EXPECT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOHANG), -1)
        << "a child is still waiting to be collected";
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(FakeOpener, RefusedAddressStartsNothing) {
    UrlOpener opener(UrlOpener::Mode::Desktop, script.string());
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // Had a child been started, it would have finished by now, so the absent file proves that none
    // was.
    opener.waitForChildren();
    EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST_F(FakeOpener, HeadlessRecordsWithoutStartingTheOpener) {
    UrlOpener opener(UrlOpener::Mode::Headless, script.string());
    EXPECT_TRUE(opener.open("https://example.com/a"));
    EXPECT_TRUE(opener.open("https://example.com/b"));
    opener.waitForChildren();
    EXPECT_FALSE(fs::exists(dir / "args"));
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
}

TEST(UrlOpenerMissing, AnOpenerThatCannotStartIsOneLogLineNotACrash) {
    std::vector<std::string> lines;
    // Every level is counted here, unlike in the table test, so the failed start may log nothing
    // else, not even at Info.
    auto previous = Log::setSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    UrlOpener opener(UrlOpener::Mode::Desktop, "/nonexistent/tombola-no-opener");
    EXPECT_FALSE(opener.open("https://example.com/"));
    Log::setSink(std::move(previous));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(opener.opened().empty());
}

}  // namespace
}  // namespace tombola::test
