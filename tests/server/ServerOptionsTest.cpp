/*
 * Checks how ServerOptions::parse turns command-line arguments into options: the defaults, the
 * listening address and database path, and the repeatable origin list. A usable argument list
 * yields a value, an unusable one yields an empty result and a message in the caller's string.
 * Each case keeps a string of its own, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ServerOptions.hpp"

namespace {

using quorvex::ServerOptions;

TEST(ServerOptions, DefaultsToLoopbackAndTheGamesDataFolder) {
    std::string error;
    const auto o = ServerOptions::parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "127.0.0.1");
    EXPECT_EQ(o->port, 8390);
    // ctest gives every test XDG_DATA_HOME inside its sandbox.
    const char* data = std::getenv("XDG_DATA_HOME");
    // A path cannot be built from a null pointer, so a missing variable must end the case before
    // the next line.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(o->db, std::filesystem::path(data) / "quorvex" / "scores.sqlite");
}

TEST(ServerOptions, ListenAndDb) {
    std::string error;
    const auto o = ServerOptions::parse({"--listen", "0.0.0.0:9000", "--db", "t.sqlite"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "0.0.0.0");
    EXPECT_EQ(o->port, 9000);
    EXPECT_EQ(o->db, "t.sqlite");
    // The address needs both a host and a port, and the port must fit 16 bits: 65535 is the
    // highest, so 65536 is one too many.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--listen", "localhost"},
                                                {"--listen", ":80"},
                                                {"--listen", "h:65536"},
                                                {"--listen", "h:-1"},
                                                {"--listen"},
                                                {"--db"},
                                                {"--port"}}) {
        EXPECT_FALSE(ServerOptions::parse(bad, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServerOptions, AllowedOriginsAreExactOriginsAndRepeatable) {
    std::string error;
    const auto none = ServerOptions::parse({}, error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->allowedOrigins.empty());
    const auto two = ServerOptions::parse(
        {"--allow-origin", "http://127.0.0.1:8069", "--allow-origin", "https://games.example.org"},
        error);
    ASSERT_TRUE(two) << error;
    EXPECT_EQ(two->allowedOrigins,
              (std::vector<std::string>{"http://127.0.0.1:8069", "https://games.example.org"}));
    // An origin is scheme, host and optional port with nothing after them, so even a lone trailing
    // slash is refused. Browsers send "null" for pages with an opaque origin, which names nobody
    // in particular.
    for (const char* bad : {"*", "https://*.example.org", "https://games.example.org/",
                            "https://games.example.org/page", "games.example.org", "http://",
                            "ftp://games.example.org", "https://user@games.example.org", "null"}) {
        EXPECT_FALSE(ServerOptions::parse({"--allow-origin", bad}, error)) << bad;
        EXPECT_NE(error.find("--allow-origin"), std::string::npos) << error;
    }
    EXPECT_FALSE(ServerOptions::parse({"--allow-origin"}, error));
}

}  // namespace
