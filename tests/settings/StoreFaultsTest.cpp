// The store under faults: damaged files, two copies of the game on one data
// directory, a disk that fills up, and values the game cannot read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "StoreFile.hpp"
#include "TempDir.hpp"
#include "engine/Log.hpp"
#include "engine/Notice.hpp"
#include "engine/Settings.hpp"

namespace {

using engine::Settings;
namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `body` in a child process and gives its exit code (-1: killed).
int inChild(const std::function<int()>& body) {
    Settings::close();  // no connection may cross the fork
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class StoreFaults : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Notice::clear();
    }
    void TearDown() override {
        Settings::close();
        engine::Notice::clear();
    }
    fs::path storeFile() const { return dir_ / Settings::FILE_NAME; }
    // The copies of damaged stores kept beside the store (without the
    // files of their journal).
    std::vector<fs::path> keptCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.sqlite.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    const testing_support::TempDir temp_{"quorvex-store-faults"};
    const fs::path dir_ = temp_.path() / "store";
};

// A damaged store is kept aside, byte for byte, and a fresh one takes its
// place, with whatever a read of the old file still yields; the player is
// told in one line, and saving works again at once and after a restart.
TEST_F(StoreFaults, ADamagedStoreIsKeptAsideAndAFreshOneSaves) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool keysSurvive;  // the rows before the damage are still readable
    };
    const std::string value(60, 'v');
    const Case cases[] = {
        {"text instead of a store",
         [&] { std::ofstream(storeFile(), std::ios::binary) << "not a settings store\n"; }, false},
        {"a damaged header",
         [&] {
             std::ofstream(storeFile(), std::ios::binary)
                 << std::string("SQLite format 3\0", 16) << std::string(4080, '\x7f');
         },
         false},
        {"one byte of the last page",
         [&] {
             ASSERT_TRUE(Settings::open(dir_));
             for (int i = 0; i < 400; ++i)
                 Settings::setString(std::string("k").append(std::to_string(1000 + i)), value);
             Settings::save();
             Settings::close();
             const auto size = fs::file_size(storeFile());
             std::fstream f(storeFile(), std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(static_cast<std::streamoff>(size - 4096));
             f.put('\x55');  // no page type
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage();
        const std::string damaged = readAll(storeFile());
        engine::Notice::clear();

        engine::Log::Capture log;
        EXPECT_TRUE(Settings::open(dir_));
        const auto kept = keptCopies();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readAll(kept[0]), damaged);
        EXPECT_NE(engine::Notice::latest().find("damaged"), std::string::npos)
            << engine::Notice::latest();
        EXPECT_EQ(engine::Notice::latest().find('\n'), std::string::npos);
        EXPECT_FALSE(log.lines().empty());
        if (c.keysSurvive) {
            EXPECT_EQ(Settings::getString("k1000"), value);
        }

        Settings::setInt("coins", 5);
        Settings::save();
        Settings::close();
        engine::Notice::clear();
        ASSERT_TRUE(Settings::open(dir_));
        EXPECT_EQ(Settings::getInt("coins"), 5);
        EXPECT_EQ(engine::Notice::latest(), "");
        EXPECT_EQ(keptCopies().size(), 1u);
    }
}

TEST_F(StoreFaults, AStoreThatCannotBeUsedAtAllIsAnnounced) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "file") << "x";
    EXPECT_FALSE(Settings::open(dir_ / "file"));
    EXPECT_NE(engine::Notice::latest(), "");
    Settings::setInt("coins", 2);
    Settings::save();
    EXPECT_EQ(Settings::getInt("coins"), 2);  // play goes on in memory
}

// A data directory nothing may be written to (made immutable, since the
// tests may run as root): the progress still loads, play goes on in memory,
// and the player is told.
TEST_F(StoreFaults, AReadOnlyDataDirectoryKeepsTheProgressInPlay) {
    ASSERT_TRUE(Settings::open(dir_));
    Settings::setInt("coins", 9);
    Settings::save();
    Settings::close();
    if (std::system(("chattr +i " + dir_.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable folders here";
    const bool opened = Settings::open(dir_);
    const std::string notice = engine::Notice::latest();
    const int coins = Settings::getInt("coins");
    Settings::setInt("coins", 10);
    Settings::save();
    const int afterSave = Settings::getInt("coins");
    Settings::close();
    ASSERT_EQ(std::system(("chattr -i " + dir_.string()).c_str()), 0);
    EXPECT_FALSE(opened);
    EXPECT_NE(notice, "");
    EXPECT_EQ(coins, 9);
    EXPECT_EQ(afterSave, 10);
}

// Two copies of the game on one data directory save at the same moments,
// each reading between its writes as the game does; neither loses a write.
TEST_F(StoreFaults, TwoProcessesSavingAtOnceLoseNothing) {
    constexpr int SAVES = 150;
    fs::create_directories(dir_);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (const char* name : {"a", "b"}) {
        Settings::close();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char start = 0;
            if (::read(go[0], &start, 1) != 0) ::_exit(3);  // both start when the pipe closes
            engine::Log::Capture log;
            if (!Settings::open(dir_)) ::_exit(2);
            for (int i = 0; i < SAVES; ++i) {
                const std::string key = std::string(name) + std::to_string(i);
                if (Settings::getInt(key) != 0) ::_exit(4);
                Settings::setInt(key, i + 1);
                Settings::setInt(std::string("total ") + name, i + 1);
                Settings::save();
            }
            Settings::close();
            ::_exit(log.lines().empty() ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a copy logged a failed write or save";
    }
    ASSERT_TRUE(Settings::open(dir_));
    for (const char* name : {"a", "b"}) {
        EXPECT_EQ(Settings::getInt(std::string("total ") + name), SAVES);
        for (int i = 0; i < SAVES; ++i)
            EXPECT_EQ(Settings::getInt(std::string(name) + std::to_string(i)), i + 1);
    }
}

// A full disk (here: a file size limit) fails the save: the player is told,
// play goes on with the values in memory, and the next save that fits keeps
// everything written since the last good one.
TEST_F(StoreFaults, AFullDiskIsAnnouncedAndTheNextSaveCatchesUp) {
    const int code = inChild([&] {
        if (!Settings::open(dir_)) return 10;
        Settings::setInt("coins", 1);
        Settings::save();
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{static_cast<rlim_t>(fs::file_size(storeFile()) + 8192), limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
        Settings::setInt("coins", 2);
        for (int i = 0; i < 2000; ++i)
            Settings::setString("big" + std::to_string(i), std::string(200, 'x'));
        Settings::save();
        if (engine::Notice::latest().empty()) return 11;
        if (Settings::getInt("coins") != 2) return 12;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Settings::save();
        Settings::close();
        return 0;
    });
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(Settings::open(dir_));
    EXPECT_EQ(Settings::getInt("coins"), 2);
    EXPECT_EQ(Settings::getString("big1999"), std::string(200, 'x'));
}

// A stored number the game cannot read (another type, beyond 32 bits, or
// below the least value the key can hold) gives the default with a log line
// naming the key, and the first write over it keeps it under a side key.
TEST_F(StoreFaults, UnreadableNumbersAreReportedAndKeptWhenReplaced) {
    struct Case {
        const char* what;
        std::function<void()> store;
        int lowest;
        const char* kept;  // what the side key holds
    };
    const Case cases[] = {
        {"a string", [] { Settings::setString("coins", "12"); }, INT_MIN, "12"},
        {"beyond 32 bits", [&] { Settings::setInt("coins", 1); }, INT_MIN, nullptr},
        {"negative", [] { Settings::setInt("coins", -5); }, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        ASSERT_TRUE(Settings::open(dir_));
        c.store();
        Settings::save();
        Settings::close();
        const bool wide = c.lowest == INT_MIN && !c.kept;
        if (wide) testing_support::runSql(storeFile(), "UPDATE settings SET value = 1099511627776");
        ASSERT_TRUE(Settings::open(dir_));
        engine::Log::Capture log;
        EXPECT_EQ(Settings::getInt("coins", 0, c.lowest), 0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("\"coins\""), std::string::npos) << log.lines()[0];
        Settings::setInt("coins", 7);
        Settings::save();
        ASSERT_TRUE(Settings::open(dir_));
        EXPECT_EQ(Settings::getInt("coins"), 7);
        const std::string side = std::string("coins") + std::string(Settings::UNREADABLE_SUFFIX);
        if (c.kept) {
            EXPECT_EQ(Settings::getString(side), c.kept);
        } else if (wide) {
            EXPECT_EQ(testing_support::sqlValue(storeFile(),
                                                "SELECT value FROM settings WHERE key = 'coins" +
                                                    std::string(Settings::UNREADABLE_SUFFIX) + "'"),
                      "1099511627776");
        } else {
            EXPECT_EQ(Settings::getInt(side), -5);
        }
    }
}

}  // namespace
