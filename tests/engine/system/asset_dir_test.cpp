// AssetDir: the data folder is found from where the program lies, whether it
// was installed under a prefix (bin/ or games/ beside share/tombola), moved
// with its prefix, or run from its build folder; nothing else is guessed.

#include "engine/system/asset_dir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tombola::test {
namespace {

using engine::AssetDir;
namespace fs = std::filesystem;

class AssetDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tombola-assets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Makes the files and folders (a trailing slash: a folder) under the root.
    void lay(const std::vector<std::string>& paths) {
        for (const std::string& p : paths) {
            if (p.back() == '/') {
                fs::create_directories(root_ / p);
            } else {
                fs::create_directories((root_ / p).parent_path());
                std::ofstream(root_ / p) << "x";
            }
        }
    }
    fs::path root_;
};

struct LayoutCase {
    const char* name;
    std::vector<std::string> files;
    const char* program;
    const char* found;  // "" for none
};

class AssetDirLayout : public AssetDirTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AssetDirLayout, FindsTheFolderBesideTheProgram) {
    const LayoutCase& c = GetParam();
    lay(c.files);
    const fs::path found = AssetDir::find(root_ / c.program, "../share/tombola");
    if (*c.found == '\0')
        EXPECT_TRUE(found.empty()) << found;
    else
        EXPECT_EQ(found, (root_ / c.found).lexically_normal());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetDirLayout,
    ::testing::Values(LayoutCase{"installed",
                                 {"usr/bin/tombola", "usr/share/tombola/adverts/house.txt"},
                                 "usr/bin/tombola",
                                 "usr/share/tombola"},
                      LayoutCase{"debian_games",
                                 {"usr/games/tombola", "usr/share/tombola/"},
                                 "usr/games/tombola",
                                 "usr/share/tombola"},
                      LayoutCase{"build_folder",
                                 {"build/src/app/tombola", "build/src/app/assets/"},
                                 "build/src/app/tombola",
                                 "build/src/app/assets"},
                      // An install wins over a stray assets folder beside it.
                      LayoutCase{"install_before_assets",
                                 {"opt/bin/tombola", "opt/bin/assets/", "opt/share/tombola/"},
                                 "opt/bin/tombola",
                                 "opt/share/tombola"},
                      // A file of that name is not the folder.
                      LayoutCase{"file_not_folder",
                                 {"usr/bin/tombola", "usr/share/tombola"},
                                 "usr/bin/tombola",
                                 ""},
                      LayoutCase{"nothing", {"somewhere/tombola"}, "somewhere/tombola", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AssetDirTest, AMovedPrefixTakesItsDataAlong) {
    lay({"a/bin/tombola", "a/share/tombola/"});
    fs::rename(root_ / "a", root_ / "b");
    EXPECT_EQ(AssetDir::find(root_ / "b/bin/tombola", "../share/tombola"),
              root_ / "b/share/tombola");
}

TEST_F(AssetDirTest, NoProgramNoFolder) {
    lay({"share/tombola/"});
    EXPECT_TRUE(AssetDir::find({}, "../share/tombola").empty());
}

TEST(AssetDirSelf, TheRunningProgramIsThisTest) {
    const fs::path self = AssetDir::executable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(self));
    EXPECT_EQ(self.filename(), "engine_system_tests");
}

}  // namespace
}  // namespace tombola::test
