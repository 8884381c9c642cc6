// The game as a player gets it: `cmake --install` into a prefix of its own,
// started from another folder, looked at through its headless screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ImageFile.hpp"

namespace {

namespace fs = std::filesystem;

// The desktop entry, metainfo and icon files are all looked up under this base name.
const char* const kAppId = "com.zandovo.quorvex";

// Single quotes keep spaces and other shell characters in a path literal; the path itself must not
// contain a single quote, which would end the quoting early.
std::string quoted(const fs::path& p) {
    std::string out = "'";
    out += p.string();
    out += '\'';
    return out;
}

// A file that can't be opened reads as an empty string, so this can be used inside failure
// messages.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Packs red into the lowest byte and alpha into the highest: opaque red (255, 0, 0, 255) becomes
// 0xff0000ff. Alpha is widened to unsigned first because shifting it by 24 could overflow an int.
// x and y must lie inside the image.
std::uint32_t rgbaAt(const engine::Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Distinct colours in a picture: a screen with no art loaded is one flat colour.
size_t colours(const engine::Image& image) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) seen.insert(rgbaAt(image, x, y));
    return seen.size();
}

std::optional<engine::Image> icon(const fs::path& hicolor, int size) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    return engine::ImageFile::loadPng(hicolor / dir / "apps" / (kAppId + std::string(".png")));
}

class InstallTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        work = fs::temp_directory_path() /
               ("quorvex-install-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        // Also creates work itself, which must exist before shell() can redirect into its log.
        fs::create_directories(work / "elsewhere");
    }
    void TearDown() override { fs::remove_all(work); }

    // Exit status of a shell command whose output goes to work/log.
    int shell(const std::string& command) {
        // Each command overwrites the log, so log() shows only the latest one.
        const int status = std::system((command + " >" + quoted(work / "log") + " 2>&1").c_str());
        // A command that did not exit normally gives -1, which can't be mistaken for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() { return readFile(work / "log"); }

    fs::path install(const std::string& name = "prefix") {
        const fs::path prefix = work / name;
        // EXPECT, since ASSERT can't be used in a function that returns a value: a failed install
        // is recorded and the test goes on.
        EXPECT_EQ(shell(std::string(QUORVEX_CMAKE_COMMAND) + " --install " +
                        quoted(QUORVEX_BINARY_DIR) + " --prefix " + quoted(prefix)),
                  0)
            << log();
        return prefix;
    }

    struct Run {
        int exitCode = -1;
        std::optional<engine::Image> shot;
    };
    // The installed game, headless, from work/elsewhere, with fresh progress.
    Run play(const fs::path& prefix, const std::string& extra = "") {
        const fs::path shot = work / "elsewhere" / "shot.png";
        // A test may play twice; without this, a run that draws nothing would be judged by the
        // previous picture.
        fs::remove(shot);
        Run run;
        // The screenshot and progress paths are relative, so they land in work/elsewhere. extra is
        // appended as it is, so callers quote any path in it.
        run.exitCode =
            shell("cd " + quoted(work / "elsewhere") + " && " + quoted(prefix / "bin" / "quorvex") +
                  " --headless --scene game --seed 1 --frames 120 --screenshot shot.png@119"
                  " --data-dir progress " +
                  extra);
        run.shot = engine::ImageFile::loadPng(shot);
        return run;
    }

    // The game's first room on a 640 by 960 screen, not a flat colour.
    void expectTheGame(const Run& run) {
        EXPECT_EQ(run.exitCode, 0) << log();
        // Guards the dereferences below; it leaves only this helper, not the calling test.
        ASSERT_TRUE(run.shot) << log();
        EXPECT_EQ(run.shot->width, 640);
        EXPECT_EQ(run.shot->height, 960);
        EXPECT_GE(colours(*run.shot), 8u) << log();
    }

    fs::path work;
};

TEST_F(InstallTest, TheInstalledGameRunsFromAnotherFolder) { expectTheGame(play(install())); }

TEST_F(InstallTest, AMovedPrefixStillFindsItsResources) {
    const fs::path first = install("first");
    // After the rename the folder given to the install no longer exists, so a path fixed at
    // install time would lead nowhere.
    fs::rename(first, work / "moved");
    expectTheGame(play(work / "moved"));
}

TEST_F(InstallTest, TheInstalledGameReadsOnlyItsOwnResourcesUnlessToldOtherwise) {
    const fs::path prefix = install();
    fs::remove_all(prefix / "share" / "quorvex");
    const Run bare = play(prefix);
    // The run may fail in any way: a non-zero exit, no picture, or fewer than 8 colours.
    EXPECT_FALSE(bare.exitCode == 0 && bare.shot && colours(*bare.shot) >= 8)
        << "the installed game drew the game without its share/quorvex: it read another copy";
    // The same stripped prefix works once pointed at the build's assets, so only the resources
    // were lacking.
    expectTheGame(play(prefix, "--assets " + quoted(fs::path(QUORVEX_BINARY_DIR) / "assets")));
}

TEST_F(InstallTest, EveryGeneratedResourceAndTheDesktopFilesAreInstalled) {
    const fs::path prefix = install();
    const fs::path built = fs::path(QUORVEX_BINARY_DIR) / "assets";
    size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        if (!entry.is_regular_file()) continue;
        // The path below the build's assets is kept: assets/a/b is expected at share/quorvex/a/b.
        // Names and sizes are compared, not contents.
        const fs::path copy = prefix / "share/quorvex" / fs::relative(entry.path(), built);
        ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
        EXPECT_EQ(fs::file_size(copy), entry.file_size()) << copy;
        ++count;
    }
    // Without a minimum, an empty assets folder would pass the loop unnoticed.
    EXPECT_GT(count, 121u);  // at least every level file, and the art and sound
    const std::string id = kAppId;
    const std::vector<std::string> files = {"bin/quorvex", "share/applications/" + id + ".desktop",
                                            "share/metainfo/" + id + ".metainfo.xml",
                                            "share/man/man6/quorvex.6.gz"};
    for (const auto& f : files) EXPECT_TRUE(fs::is_regular_file(prefix / f)) << f;
}

TEST_F(InstallTest, TheIconIsOneDrawingAtEverySize) {
    const fs::path hicolor = install() / "share/icons/hicolor";
    const auto drawing = icon(hicolor, 16);
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->width, 16);
    ASSERT_EQ(drawing->height, 16);
    EXPECT_GE(colours(*drawing), 6u);
    for (int size : {32, 48, 64, 128, 256, 512}) {
        const auto big = icon(hicolor, size);
        ASSERT_TRUE(big) << size;
        ASSERT_EQ(big->width, size);
        ASSERT_EQ(big->height, size);
        // Each drawing pixel must become a scale by scale block without smoothing: at size 48 the
        // scale is 3, so pixel (47, 5) must equal (15, 1) of the drawing.
        const int scale = size / 16;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(rgbaAt(*big, x, y), rgbaAt(*drawing, x / scale, y / scale))
                    << size << " at " << x << "," << y;
    }
    // The scalable one paints the same pixels, each opaque run as a rectangle.
    const std::string svg = readFile(hicolor / "scalable/apps" / (kAppId + std::string(".svg")));
    // With this view box one SVG unit is one drawing pixel, so rectangle coordinates index painted
    // directly.
    ASSERT_NE(svg.find("viewBox=\"0 0 16 16\""), std::string::npos) << svg;
    // Zero marks a pixel that no rectangle covers.
    std::vector<std::uint32_t> painted(16 * 16, 0);
    // Matches only this attribute order and a height of 1; a rectangle written otherwise is
    // skipped and its pixels stay unpainted.
    const std::regex rect(
        "<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"1\" fill=\"#(..)(..)(..)\"/>");
    for (std::sregex_iterator m(svg.begin(), svg.end(), rect), end; m != end; ++m) {
        const int x = std::stoi((*m)[1]), y = std::stoi((*m)[2]), w = std::stoi((*m)[3]);
        std::uint32_t c = 0xff000000;
        // Builds the byte order of rgbaAt: fill #ff8000 gives 0xff0080ff.
        for (int k = 0; k < 3; ++k) c |= std::stoul((*m)[4 + k], nullptr, 16) << (8 * k);
        // The bound of 16 keeps a long run from spilling into the next row.
        for (int i = x; i < x + w && i < 16; ++i) painted[y * 16 + i] = c;
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t expected = rgbaAt(*drawing, x, y);
            // Fully transparent pixels compare as 0 whatever colour they carry. Rectangles paint
            // opaque, so a partly transparent pixel in the drawing would fail here.
            EXPECT_EQ(painted[y * 16 + x], expected >> 24 ? expected : 0) << x << "," << y;
        }
}

}  // namespace
