#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/DefaultAssetDir.hpp"

namespace {

namespace fs = std::filesystem;

// A scratch tree under the system's temporary folder, removed afterwards.
class DefaultAssetDirTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quorvex-assetdir-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DefaultAssetDirTest, FoundFromTheExecutablesOwnFolder) {
    struct Case {
        const char* what;
        std::vector<const char*> folders;
        const char* exeDir;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"installed prefix", {"usr/bin", "usr/share/quorvex"}, "usr/bin", "usr/share/quorvex"},
        {"build tree", {"build/assets"}, "build", "build/assets"},
        // With nothing there, name where a package puts them, so a message
        // about missing data points at the place to look.
        {"neither", {"opt/bin"}, "opt/bin", "opt/share/quorvex"},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        for (const char* f : c.folders) fs::create_directories(root / f);
        EXPECT_EQ(engine::defaultAssetDir(root / c.exeDir), root / c.expected) << c.what;
    }
}

TEST_F(DefaultAssetDirTest, AFileNamedLikeTheFolderIsNotIt) {
    fs::create_directories(root / "build/assets");
    fs::create_directories(root / "share");
    std::ofstream(root / "share/quorvex") << "not a folder";
    EXPECT_EQ(engine::defaultAssetDir(root / "build"), root / "build/assets");
}

TEST(ExecutableDirTest, IsTheFolderOfTheRunningProgram) {
    // The test programs are built into <build>/tests.
    EXPECT_EQ(engine::executableDir(), fs::path(QUORVEX_BINARY_DIR) / "tests");
}

}  // namespace
