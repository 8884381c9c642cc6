/*
 * Opens libcurl at run time and fills a table of function pointers, so callers reach curl only
 * through the pointer get returns. Loading counts as successful only if every function is found
 * and curl's global initialisation succeeds.
 */
#include "services/CurlLibrary.hpp"

#include <dlfcn.h>

#include <string>

#include "engine/Log.hpp"

namespace quorvex {

namespace {

// F is deduced from the member being filled, so the untyped address from dlsym gets the signature
// declared in curl's header.
template <typename F>
bool bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function) engine::Log::write(std::string("libcurl lacks ") + name);
    return function != nullptr;
}

bool load(CurlLibrary& c) {
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load instead of
    // a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    void* library = dlopen(CurlLibrary::SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        engine::Log::write(std::string("cannot load libcurl, posting nothing: ") +
                           (why ? why : CurlLibrary::SONAME));
        return false;
    }
    // The chain stops at the first missing function, so only that one is logged.
    const bool bound = bind(library, "curl_global_init", c.global_init) &&
                       bind(library, "curl_easy_init", c.easy_init) &&
                       bind(library, "curl_easy_cleanup", c.easy_cleanup) &&
                       bind(library, "curl_easy_setopt", c.easy_setopt) &&
                       bind(library, "curl_easy_getinfo", c.easy_getinfo) &&
                       bind(library, "curl_easy_escape", c.easy_escape) &&
                       bind(library, "curl_free", c.free) &&
                       bind(library, "curl_multi_init", c.multi_init) &&
                       bind(library, "curl_multi_cleanup", c.multi_cleanup) &&
                       bind(library, "curl_multi_add_handle", c.multi_add_handle) &&
                       bind(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
                       bind(library, "curl_multi_perform", c.multi_perform) &&
                       bind(library, "curl_multi_info_read", c.multi_info_read);
    // Initialised once and never cleaned up: the library stays for the
    // program's life, and its global clean-up is not safe while another
    // poster might still use it.
    if (!bound || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        // Pointers already bound become invalid here; get returns null in this case, so they are
        // not handed out.
        dlclose(library);
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    static CurlLibrary library;
    // A static local is initialised once, even with several threads calling, so a failed load is
    // not tried again.
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace quorvex
