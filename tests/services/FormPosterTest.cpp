#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "services/FormPoster.hpp"

namespace {

bool networkLibraryLoaded() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

// Its TLS stack and the libraries behind it would slow every start; a
// program that posts nothing never loads them.
TEST(FormPoster, LoadsTheNetworkLibraryAtItsFirstPostOnly) {
    quorvex::FormPoster poster;
    EXPECT_FALSE(networkLibraryLoaded());
    std::optional<std::string> reply;
    // Nothing listens on port 1: the post fails at once, like an empty reply.
    poster.post("http://127.0.0.1:1/", {{"name", "a b"}}, [&](const std::string& r) { reply = r; });
    EXPECT_TRUE(networkLibraryLoaded());
    for (int i = 0; i < 500 && !reply; ++i) {
        poster.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "");
    EXPECT_EQ(poster.pending(), 0u);
}

}  // namespace
