#pragma once
#include <string>
#include <string_view>

namespace engine {

// What the desktop offers a program beyond its window: the clipboard and the
// system's web browser. Without a window anyone can see (headless runs, tests
// on an invisible driver) nothing leaves the program: the clipboard is kept
// here only and no browser opens.
class Desktop {
public:
    static void copyToClipboard(std::string_view text);
    // The text last given to copyToClipboard.
    static const std::string& copiedText();
    // Opens the address in the system's browser; one log line either way.
    static void openUrl(std::string_view url);
};

}  // namespace engine
