/*
 * Exercises the process-wide Settings store through its public calls: what opening creates, which
 * writes outlast a reopen, how keys and types are kept, and which data directory is chosen. The
 * persistence tests write, save, open again and only then read back, because a read without
 * reopening also sees unsaved writes. The open store is shared state, so the fixture closes it
 * after each test, and the fork test closes it before forking. When a directory can't be used, or
 * nothing was opened yet, values live in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TempDir.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"

namespace {

using engine::Settings;
namespace fs = std::filesystem;

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEcho(false); }
    // UseBeforeOpenRunsInMemory depends on this: if an earlier test left its store open, the early
    // write would land there.
    void TearDown() override { Settings::close(); }
    fs::path storeFile() const { return dir_ / Settings::FILE_NAME; }

    const testing_support::TempDir temp_{"quorvex-settings"};
    // Must stay declared after temp_, since members are initialised in declaration order and this
    // one reads temp_.
    const fs::path dir_ = temp_.path() / "store";  // made by the test that needs it
};

TEST_F(SettingsStore, OpensInNewDirectoriesAndGivesDefaults) {
    ASSERT_TRUE(Settings::open(dir_ / "a" / "b"));
    // The file exists as soon as open returns, before any save.
    EXPECT_TRUE(fs::is_regular_file(dir_ / "a" / "b" / Settings::FILE_NAME));
    EXPECT_EQ(Settings::getInt("coins"), 0);
    EXPECT_EQ(Settings::getInt("coins", 15), 15);
    EXPECT_EQ(Settings::getString("name"), "");
    EXPECT_EQ(Settings::getString("name", "rosy"), "rosy");
    // Reading with a default must not create the key, even after the two getInt calls above.
    EXPECT_FALSE(Settings::hasKey("coins"));
}

TEST_F(SettingsStore, OnlySavedWritesSurviveAReopen) {
    ASSERT_TRUE(Settings::open(dir_));
    Settings::setInt("best", 12);
    Settings::setString("player", "ana");
    Settings::save();
    Settings::setInt("best", 40);  // unsaved: seen now, gone after reopening
    Settings::setInt("coins", 7);
    Settings::deleteKey("player");
    EXPECT_EQ(Settings::getInt("best"), 40);
    EXPECT_EQ(Settings::getInt("coins"), 7);
    EXPECT_FALSE(Settings::hasKey("player"));

    ASSERT_TRUE(Settings::open(dir_));  // reopening drops the unsaved writes
    EXPECT_EQ(Settings::getInt("best"), 12);
    EXPECT_FALSE(Settings::hasKey("coins"));
    EXPECT_EQ(Settings::getString("player"), "ana");

    Settings::setInt("coins", 3);
    // Closing is no save: the write to "coins" is dropped just as a reopen drops it.
    Settings::close();
    ASSERT_TRUE(Settings::open(dir_));
    EXPECT_FALSE(Settings::hasKey("coins"));

    // Saves keep working after the first one.
    Settings::setInt("coins", 4);
    Settings::save();
    Settings::deleteKey("best");
    // A deletion needs its own save too; without this one "best" would come back as 12.
    Settings::save();
    Settings::close();
    ASSERT_TRUE(Settings::open(dir_));
    EXPECT_EQ(Settings::getInt("coins"), 4);
    EXPECT_FALSE(Settings::hasKey("best"));
}

// A child process writes, saves part of it, writes more and then dies without
// closing the store; only what it saved is there afterwards.
TEST_F(SettingsStore, ProcessDeathLosesExactlyTheUnsavedWrites) {
    // KILLED is stopped from outside by a signal, EXITED leaves through _exit, which skips
    // destructors and atexit handlers, so neither gets a chance to close the store.
    enum class Death { KILLED, EXITED };
    for (const Death death : {Death::KILLED, Death::EXITED}) {
        SCOPED_TRACE(death == Death::KILLED ? "SIGKILL" : "_exit");
        // Each round starts empty, or the second could pass on values the first one saved.
        fs::remove_all(dir_);
        Settings::close();  // no connection may cross the fork
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const bool opened = Settings::open(dir_);
            Settings::setInt("saved", 1);
            Settings::setString("text", "kept");
            Settings::save();
            Settings::setInt("saved", 2);
            Settings::setInt("unsaved", 3);
            // Makes the unsaved part large; the last key, bulk1999, is looked for after the
            // restart.
            for (int i = 0; i < 2000; ++i) Settings::setInt("bulk" + std::to_string(i), i);
            if (death == Death::EXITED) ::_exit(opened ? 0 : 1);
            // The byte is sent only after the last unsaved write, so the parent's SIGKILL can't
            // arrive before there is something to lose. It also carries whether open worked.
            const char done = opened ? 'y' : 'n';
            if (::write(ready[1], &done, 1) != 1) ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        if (death == Death::KILLED) {
            char done = 0;
            // The parent has closed its own write end, so a child that dies early gives end of
            // file (0) here and fails the test instead of blocking it.
            ASSERT_EQ(::read(ready[0], &done, 1), 1);
            EXPECT_EQ(done, 'y');
            ::kill(child, SIGKILL);
        }
        ::close(ready[0]);
        int status = 0;
        // Reaping the child first makes sure it is gone before the parent opens the same store.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (death == Death::KILLED) {
            EXPECT_TRUE(WIFSIGNALED(status));
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }

        engine::Log::Capture log;
        ASSERT_TRUE(Settings::open(dir_));
        // The save held 1 and the later 2 was never saved, so reading 2 would mean an unsaved
        // write leaked through.
        EXPECT_EQ(Settings::getInt("saved"), 1);
        EXPECT_EQ(Settings::getString("text"), "kept");
        EXPECT_FALSE(Settings::hasKey("unsaved"));
        EXPECT_FALSE(Settings::hasKey("bulk1999"));
        // Recovering from such a death is ordinary: open reports nothing.
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(SettingsStore, AKeyHoldsOneValueOfOneType) {
    ASSERT_TRUE(Settings::open(dir_));
    Settings::setString("k", "12");
    EXPECT_EQ(Settings::getInt("k", -1), -1);  // a string is never read as an int
    EXPECT_EQ(Settings::getString("k"), "12");
    // Writing the other type replaces the value, so the string is gone and getString falls back to
    // its default.
    Settings::setInt("k", 12);
    EXPECT_EQ(Settings::getInt("k", -1), 12);
    EXPECT_EQ(Settings::getString("k", "none"), "none");
    Settings::setString("k", "back");
    Settings::save();
    // The type has to survive the file as well: after the reopen "k" is still a string and not an
    // int.
    ASSERT_TRUE(Settings::open(dir_));
    EXPECT_EQ(Settings::getString("k"), "back");
    EXPECT_EQ(Settings::getInt("k", -1), -1);
    Settings::setInt("k", INT32_MIN);
    Settings::setInt("m", INT32_MAX);
    EXPECT_EQ(Settings::getInt("k"), INT32_MIN);
    EXPECT_EQ(Settings::getInt("m"), INT32_MAX);
}

TEST_F(SettingsStore, KeysAndValuesAreStoredVerbatim) {
    // Covers quotes, SQL fragments, wildcards, control characters, UTF-8 and a long key. The nul
    // entry passes its length of 10 (3 + 1 + 6), as a plain literal would end at the nul.
    const std::string odd[] = {
        "",
        "it's",
        "say \"hi\"",
        "a'; DROP TABLE settings; --",
        "x); DELETE FROM settings WHERE (1=1",
        "%_*?",
        "line\nbreak\ttab",
        "caf\xc3\xa9 \xe2\x9c\x93",
        std::string("nul\0inside", 10),
        std::string(5000, 'k'),
    };
    ASSERT_TRUE(Settings::open(dir_));
    int n = 0;
    for (const std::string& key : odd) Settings::setInt(key, n++);
    for (const std::string& key : odd) Settings::setString("value of " + key, key);
    Settings::save();
    ASSERT_TRUE(Settings::open(dir_));
    n = 0;
    for (const std::string& key : odd) {
        // Cut to 40 characters so that the 5000-character key doesn't flood a failure message.
        SCOPED_TRACE(key.substr(0, 40));
        // The first key holds 0, so the default is -1 to tell a lost key from a stored 0.
        EXPECT_EQ(Settings::getInt(key, -1), n++);
        EXPECT_EQ(Settings::getString("value of " + key, "missing"), key);
    }
    // Keys differing only in case or by a wildcard are different keys.
    EXPECT_FALSE(Settings::hasKey("IT'S"));
    EXPECT_FALSE(Settings::hasKey("%"));
}

TEST_F(SettingsStore, AnUnusableDirectoryFallsBackToMemory) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "file") << "x";
    engine::Log::Capture log;
    // The path names a regular file, so no directory can be made there.
    EXPECT_FALSE(Settings::open(dir_ / "file"));
    EXPECT_EQ(log.lines().size(), 1u);
    Settings::setString("s", "v");
    EXPECT_EQ(Settings::getString("s"), "v");
}

TEST_F(SettingsStore, UseBeforeOpenRunsInMemory) {
    engine::Log::Capture log;
    Settings::setInt("early", 1);
    EXPECT_EQ(Settings::getInt("early"), 1);
    // One line for both calls: the write starts the memory store and the read finds it already
    // running.
    EXPECT_EQ(log.lines().size(), 1u);
    // Opening a real store replaces the memory one and doesn't carry its values over.
    ASSERT_TRUE(Settings::open(dir_));
    EXPECT_FALSE(Settings::hasKey("early"));
}

// Sets or unsets an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty when the variable was not set, so that the destructor unsets it again instead of
    // leaving an empty value.
    std::optional<std::string> old_;
};

TEST(SettingsDataDir, FollowsTheDataHomeConvention) {
    // Lives through the whole test, while each XDG_DATA_HOME below is undone at the end of its
    // block, before the next one is set.
    EnvVar home("HOME", "/home/ana");
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/ana");
        EXPECT_EQ(Settings::defaultDataDir(), fs::path("/data/ana/quorvex"));
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Settings::defaultDataDir(), fs::path("/home/ana/.local/share/quorvex"));
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/dir");  // ignored, as the convention says
        EXPECT_EQ(Settings::defaultDataDir(), fs::path("/home/ana/.local/share/quorvex"));
    }
}

}  // namespace
