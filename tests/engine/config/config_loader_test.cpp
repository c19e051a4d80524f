// Loading tombola.toml: good files, malformed files, wrong types, unknown
// keys and missing files, and where the file is looked for.

#include "engine/config/config_loader.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/config/config_path.hpp"
#include "engine/core/log.hpp"

namespace tombola::test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Collects the warning lines written while it lives.
class LogCapture {
  public:
    // The sink holds this object's address, so the capture has to stay where it was created. Info
    // lines are dropped, which lets the tests count warnings, and the text is copied because the
    // view may not last beyond the call.
    LogCapture() {
        previous_ = Log::setSink([this](LogLevel level, std::string_view m) {
            if (level != LogLevel::Info) lines.emplace_back(m);
        });
    }
    // Puts back the sink that was active before. Nested captures must therefore end in reverse
    // order, as local variables do.
    ~LogCapture() { Log::setSink(std::move(previous_)); }
    std::vector<std::string> lines;

  private:
    Log::Sink previous_;
};

// The config that results from the defaults with `changes` ("table.key" -> value).
AppConfig defaultsWith(const std::map<std::string, std::string>& changes) {
    AppConfig c;
    // Goes through the known keys, not through the changes, so "voices.folder" is found by joining
    // its table and name. An entry that matches no key has no effect, and the comparison in the
    // test would then show the difference.
    for (const auto& k : AppConfig::keys()) {
        auto it = changes.find(std::string(k.table) + "." + std::string(k.name));
        if (it != changes.end()) k.field(c) = it->second;
    }
    return c;
}

struct ParseCase {
    const char* name;
    const char* text;
    std::map<std::string, std::string> changes;  // from the defaults
    // One entry for each expected warning, in the order they are logged; empty means no warning at
    // all.
    std::vector<std::string> lineHas;            // each warning line, by what it must contain
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, DefaultsStandForWhatCannotBeRead) {
    const ParseCase& c = GetParam();
    LogCapture log;
    // The second argument is only the name used in messages. The text comes from the case and no
    // file is opened.
    const AppConfig got = ConfigLoader::parse(c.text, "tombola.toml");
    EXPECT_EQ(got, defaultsWith(c.changes));
    // Catches surplus warnings as well as missing ones, and has to be fatal because the loop below
    // indexes both lists.
    ASSERT_EQ(log.lines.size(), c.lineHas.size()) << (log.lines.empty() ? "" : log.lines.front());
    for (size_t i = 0; i < c.lineHas.size(); ++i)
        EXPECT_NE(log.lines[i].find(c.lineHas[i]), std::string::npos) << log.lines[i];
}

const char* kFull = R"(
[adverts]
account = "acct-1"
banner_unit = "unit-b"
fullscreen_unit = "unit-f"

[network]
connection_test_url = "http://127.0.0.1:8080/ping"

[links]
store_page = "https://store.example.org/tombola"
second_app_page = "https://store.example.org/other"

[voices]
folder = "/home/me/voices"
)";

// Positions are line and column, both from 1: in "account = 42" the value starts at column 11. A
// syntax error or a duplicate key discards the whole file, even the valid account line before it.
// A value of the wrong type or an address that is not http or https loses only its own key.
// Unknown keys are gathered into a single line, while wrong types get one line each.
INSTANTIATE_TEST_SUITE_P(
    Table, Parse,
    ::testing::Values(
        ParseCase{"empty", "", {}, {}}, ParseCase{"comments_only", "# nothing set\n\n", {}, {}},
        ParseCase{"every_key",
                  kFull,
                  {{"adverts.account", "acct-1"},
                   {"adverts.banner_unit", "unit-b"},
                   {"adverts.fullscreen_unit", "unit-f"},
                   {"network.connection_test_url", "http://127.0.0.1:8080/ping"},
                   {"links.store_page", "https://store.example.org/tombola"},
                   {"links.second_app_page", "https://store.example.org/other"},
                   {"voices.folder", "/home/me/voices"}},
                  {}},
        ParseCase{"some_keys", "[voices]\nfolder = \"v\"\n", {{"voices.folder", "v"}}, {}},
        ParseCase{"dotted_keys", "adverts.account = \"a\"\n", {{"adverts.account", "a"}}, {}},
        ParseCase{"malformed",
                  "[adverts]\naccount = \"a\"\nbanner_unit = \n",
                  {},
                  {"tombola.toml:3:15: not a valid settings file"}},
        ParseCase{
            "malformed_names_the_key", "[adverts]\nbanner_unit = \n", {}, {"at \"banner_unit =\""}},
        ParseCase{"unclosed_table", "[adverts\naccount = \"a\"\n", {}, {"tombola.toml:1:"}},
        ParseCase{
            "duplicate_key", "[voices]\nfolder = \"a\"\nfolder = \"b\"\n", {}, {"tombola.toml:3:"}},
        ParseCase{"wrong_type_keeps_others",
                  "[adverts]\naccount = 42\nbanner_unit = \"b\"\n",
                  {{"adverts.banner_unit", "b"}},
                  {"tombola.toml:2:11: adverts.account must be a string"}},
        ParseCase{
            "wrong_types_each_named",
            "[links]\nstore_page = true\nsecond_app_page = [\"x\"]\n",
            {},
            {"tombola.toml:2:14: links.store_page", "tombola.toml:3:19: links.second_app_page"}},
        ParseCase{"table_not_a_table",
                  "network = \"https://a.example/\"\n[voices]\nfolder = \"f\"\n",
                  {{"voices.folder", "f"}},
                  {"tombola.toml:1:11: [network] must be a table"}},
        ParseCase{"address_not_web",
                  "[links]\nstore_page = \"javascript:alert(1)\"\nsecond_app_page = "
                  "\"https://ok.example/\"\n",
                  {{"links.second_app_page", "https://ok.example/"}},
                  {"tombola.toml:2:14: links.store_page must be an http or https address"}},
        ParseCase{"test_url_not_web",
                  "[network]\nconnection_test_url = \"file:///etc/passwd\"\n",
                  {},
                  {"tombola.toml:2:23: network.connection_test_url"}},
        ParseCase{
            "unknown_keys_in_one_line",
            "colour = 1\n[adverts]\naccount = \"a\"\nsize = 3\n[extra]\nx = 1\n",
            {{"adverts.account", "a"}},
            {"unknown settings ignored: colour (line 1), adverts.size (line 4), extra (line 5)"}},
        ParseCase{"empty_strings_are_values",
                  "[adverts]\naccount = \"\"\n",
                  {{"adverts.account", ""}},
                  {}}),
    [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.name); });

TEST(ConfigDefaults, AreHouseAdvertsAndHttpsAddresses) {
    const AppConfig c;
    EXPECT_EQ(c.adverts.account, "house-account");
    EXPECT_EQ(c.adverts.bannerUnit, "house-banner");
    EXPECT_EQ(c.adverts.fullScreenUnit, "house-fullscreen");
    EXPECT_TRUE(c.voices.folder.empty());
    // rfind with position 0 can match only at the start, so a result of 0 means the address begins
    // with https.
    for (const std::string* url :
         {&c.network.connectionTestUrl, &c.links.storePage, &c.links.secondAppPage})
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
}

class ConfigFile : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a string it can write to.
        std::string tmpl = (fs::temp_directory_path() / "tombola-config-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        // Set only after the folder exists. If mkdtemp fails, dir stays empty and TearDown() has
        // nothing to remove.
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Subfolders in the name must exist already. The stream is a temporary that closes at the end
    // of its statement, so the file is complete when the path is returned.
    fs::path write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(ConfigFile, MissingFileGivesTheDefaultsQuietly) {
    LogCapture log;
    // Without the second argument a missing file is normal and gives no warning.
    EXPECT_EQ(ConfigLoader::load(dir / "absent.toml"), AppConfig{});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ConfigFile, MissingDefaultFileSaysNothingAtAll) {
    std::vector<std::string> every;
    // LogCapture would drop info lines, so this test installs a sink of its own that keeps every
    // level.
    auto previous = Log::setSink([&](LogLevel, std::string_view m) { every.emplace_back(m); });
    // A fixed environment keeps the settings of the person running the tests out of it. The "xdg"
    // folder is not created, so there is no default file to find.
    const Environment env =
        Environment::fixed({{"XDG_CONFIG_HOME", (dir / "xdg").string()}, {"HOME", "/nonexistent"}});
    EXPECT_EQ(ConfigLoader::loadForApp(std::nullopt, env), AppConfig{});
    // The sink refers to the local vector, so it has to be replaced before the vector goes out of
    // scope.
    Log::setSink(std::move(previous));
    EXPECT_TRUE(every.empty()) << every.front();
}

// Only a regular file of settings size is read: a pipe would block the start,
// a device would be read until memory runs out. Each is one warning and the
// defaults, at once.
TEST_F(ConfigFile, OnlyARegularFileOfBoundedSizeIsRead) {
    ::mkfifo((dir / "pipe.toml").c_str(), 0600);
    fs::create_directory(dir / "folder.toml");
    {
        // The block closes the stream, so the text is on disk before the file is enlarged.
        std::ofstream big(dir / "big.toml");
        big << "[voices]\nfolder = \"big\"\n";
    }
    // One byte over the limit, so the test sits right at the boundary.
    fs::resize_file(dir / "big.toml", ConfigLoader::kMaxFileBytes + 1);
    for (const fs::path& p :
         {dir / "pipe.toml", fs::path("/dev/zero"), dir / "folder.toml", dir / "big.toml"}) {
        SCOPED_TRACE(p.string());
        // A new capture for each path, so the count of one starts from zero.
        LogCapture log;
        EXPECT_EQ(ConfigLoader::load(p, true), AppConfig{});
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(p.string()), std::string::npos) << log.lines[0];
    }
}

// However much a file gets wrong, its warning is one line of bounded length.
TEST_F(ConfigFile, WarningLinesAreCapped) {
    std::string text = "[voices]\n";
    // The names are all unknown and would be listed in one line. The text comes to about 134 KB
    // and must stay within kMaxFileBytes, or the file would be refused for its size before its
    // keys are looked at.
    for (int i = 0; i < 5000; ++i) text += "unknown_setting_" + std::to_string(i) + " = \"x\"\n";
    LogCapture log;
    (void)ConfigLoader::load(write("many.toml", text));
    ASSERT_EQ(log.lines.size(), 1u);
    // The extra 40 bytes leave room for the ending that says how many more bytes were cut.
    EXPECT_LE(log.lines[0].size(), Log::kMaxLineBytes + 40);
    EXPECT_NE(log.lines[0].find("more bytes)"), std::string::npos);
    // A cut never splits a character.
    const std::string cut =
        Log::capped(std::string(Log::kMaxLineBytes - 1, 'a') + "\xc3\xa9\xc3\xa9");
    // The limit falls between the two bytes of the first accented letter. The whole letter has to
    // go, so the ending follows directly after the last "a", one byte short of the limit.
    EXPECT_EQ(cut.rfind(std::string(Log::kMaxLineBytes - 1, 'a') + "... (", 0), 0u) << cut;
}

TEST_F(ConfigFile, MissingFileAskedForByNameIsOneWarning) {
    LogCapture log;
    // The second argument says that the file was asked for by name, which turns a missing file
    // into a warning.
    EXPECT_EQ(ConfigLoader::load(dir / "absent.toml", true), AppConfig{});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("absent.toml"), std::string::npos);
}

TEST_F(ConfigFile, ReadsAFile) {
    LogCapture log;
    const AppConfig c = ConfigLoader::load(write("tombola.toml", "[voices]\nfolder = \"here\"\n"));
    EXPECT_EQ(c.voices.folder, "here");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ConfigFile, ErrorsNameTheFile) {
    LogCapture log;
    const fs::path p = write("bad.toml", "[adverts]\naccount = 1\n");
    EXPECT_EQ(ConfigLoader::load(p), AppConfig{});
    ASSERT_EQ(log.lines.size(), 1u);
    // The line must begin with the full path and then the line number, 2, where the wrong type
    // stands.
    EXPECT_EQ(log.lines[0].rfind(p.string() + ":2:", 0), 0u) << log.lines[0];
}

TEST_F(ConfigFile, UnreadableFileIsOneWarning) {
    LogCapture log;
    // A folder under the file's name exists but cannot be read as settings. It gets a warning even
    // without the second argument, since only a missing file is passed over quietly.
    fs::create_directory(dir / "tombola.toml");
    EXPECT_EQ(ConfigLoader::load(dir / "tombola.toml"), AppConfig{});
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ConfigFile, AppReadsTheXdgFileUnlessTheOverrideNamesAnother) {
    // write() does not create folders, so this has to come first.
    fs::create_directories(dir / "xdg" / "tombola");
    write("xdg/tombola/tombola.toml", "[voices]\nfolder = \"xdg\"\n");
    const Environment env =
        Environment::fixed({{"XDG_CONFIG_HOME", (dir / "xdg").string()}, {"HOME", "/nonexistent"}});
    LogCapture log;
    EXPECT_EQ(ConfigLoader::loadForApp(std::nullopt, env).voices.folder, "xdg");
    // The XDG file is still in place, so this shows that the override wins over it.
    EXPECT_EQ(ConfigLoader::loadForApp(write("other.toml", "[voices]\nfolder = \"other\"\n"), env)
                  .voices.folder,
              "other");
    // Checked here because the next call adds a warning of its own.
    EXPECT_TRUE(log.lines.empty());
    // The result is the defaults and not "xdg": a missing override does not fall back to the
    // default file.
    EXPECT_EQ(ConfigLoader::loadForApp(dir / "missing.toml", env), AppConfig{});
    EXPECT_EQ(log.lines.size(), 1u) << "a missing --config file is worth a warning";
}

struct PathCase {
    const char* name;
    std::map<std::string, std::string, std::less<>> env;
    const char* override;  // nullptr: none
    const char* expected;  // nullptr: no path
};

class Path : public ::testing::TestWithParam<PathCase> {};

TEST_P(Path, FollowsOverrideThenXdgThenHome) {
    const PathCase& c = GetParam();
    std::optional<fs::path> override;
    // The optional stays empty for a null pointer, which must not be used to build a path.
    if (c.override) override = c.override;
    auto got = ConfigPath::resolve(override, Environment::fixed(c.env));
    if (!c.expected) {
        EXPECT_FALSE(got);
    } else {
        ASSERT_TRUE(got);
        EXPECT_EQ(got->string(), c.expected);
    }
}

// An XDG_CONFIG_HOME that is empty or relative counts as not set, so HOME decides. The override
// comes back exactly as given, with no folder or file name added, and with nothing to go by there
// is no path at all.
INSTANTIATE_TEST_SUITE_P(
    Table, Path,
    ::testing::Values(
        PathCase{
            "xdg", {{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, nullptr, "/x/tombola/tombola.toml"},
        PathCase{"home", {{"HOME", "/h"}}, nullptr, "/h/.config/tombola/tombola.toml"},
        PathCase{"empty_xdg",
                 {{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}},
                 nullptr,
                 "/h/.config/tombola/tombola.toml"},
        PathCase{"relative_xdg",
                 {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/h"}},
                 nullptr,
                 "/h/.config/tombola/tombola.toml"},
        PathCase{"override", {{"XDG_CONFIG_HOME", "/x"}}, "my.toml", "my.toml"},
        PathCase{"nothing", {}, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<PathCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tombola::test
