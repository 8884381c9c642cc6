#pragma once
#include <curl/curl.h>

namespace quorvex {

// libcurl, loaded when the first post is made rather than with the program:
// it brings a TLS stack and a score of other libraries whose loading would
// hold back the first picture, and a session posts nothing until a run ends
// or the score table opens.
struct CurlLibrary {
    static constexpr const char* SONAME = "libcurl.so.4";

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_escape) easy_escape = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;

    // The library, loaded and initialised on the first call and kept for the
    // program's life; null, with one log line, when it cannot be loaded.
    static const CurlLibrary* get();
};

}  // namespace quorvex
