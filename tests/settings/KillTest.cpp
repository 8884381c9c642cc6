// Progress survives the game being killed at any moment: while it picks up
// coins, between saves and inside commits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "StoreFile.hpp"
#include "TempDir.hpp"
#include "engine/Log.hpp"
#include "engine/Notice.hpp"
#include "engine/Settings.hpp"

namespace {

using engine::Settings;
namespace fs = std::filesystem;

constexpr int KILLS = 1000;
constexpr int LONGEST_LIFE_US = 6000;
// Every few saves carries many values, so that kills land inside commits
// that take a while.
constexpr int SLOW_SAVE_EVERY = 5;
constexpr int SLOW_SAVE_VALUES = 400;

// The child: picks up coins and saves, forever. Before each save it reports
// -n, after it returns +n, n being the coin total the save holds.
[[noreturn]] void pickUpAndSave(const fs::path& dir, int report) {
    engine::Log::setEcho(false);
    if (!Settings::open(dir)) ::_exit(1);
    std::int32_t coins = Settings::getInt("total coins", 0, 0);
    for (int save = 0;; ++save) {
        ++coins;  // a pickup
        Settings::setInt("total coins", coins);
        Settings::setInt("coin " + std::to_string(coins), coins);
        if (save % SLOW_SAVE_EVERY == 0) {
            for (int i = 0; i < SLOW_SAVE_VALUES; ++i)
                Settings::setString("bulk" + std::to_string(i), std::to_string(coins));
        }
        const std::int32_t starting = -coins;
        if (::write(report, &starting, sizeof starting) != sizeof starting) ::_exit(2);
        Settings::save();
        if (::write(report, &coins, sizeof coins) != sizeof coins) ::_exit(2);
    }
}

TEST(SettingsUnderKills, EverySaveThatReturnedSurvivesAThousandKills) {
    engine::Log::setEcho(false);
    const testing_support::TempDir temp("quorvex-kills");
    const fs::path dir = temp.path() / "data";
    const fs::path file = dir / Settings::FILE_NAME;
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> life(0, LONGEST_LIFE_US);
    std::int32_t returned = 0;  // the highest total whose save returned
    int insideSaves = 0;

    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Settings::close();
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            pickUpAndSave(dir, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(static_cast<useconds_t>(life(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        std::int32_t last = 0;
        for (std::int32_t n = 0; ::read(pipeEnds[0], &n, sizeof n) == sizeof n;) {
            last = n;
            if (n > returned) returned = n;
        }
        ::close(pipeEnds[0]);
        if (last < 0) ++insideSaves;
        if (!fs::exists(file)) continue;  // killed before its first open

        // The restart: a sound file, nothing set aside, every returned save kept.
        ASSERT_EQ(testing_support::sqlValue(file, "PRAGMA integrity_check"), "ok");
        engine::Notice::clear();
        ASSERT_TRUE(Settings::open(dir));
        ASSERT_EQ(engine::Notice::latest(), "");
        const std::int32_t stored = Settings::getInt("total coins");
        ASSERT_GE(stored, returned);
        // A save is whole or absent: its own pickup record is there with it.
        if (stored > 0) {
            ASSERT_EQ(Settings::getInt("coin " + std::to_string(stored)), stored);
        }
        returned = stored;
    }
    Settings::close();
    std::printf("%d kills, %d inside a save, %d coins saved, none lost\n", KILLS, insideSaves,
                returned);
    EXPECT_GT(insideSaves, KILLS / 10);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().find("damaged") != std::string::npos);
}

}  // namespace
