#include "engine/Desktop.hpp"

#include <SDL.h>

#include "engine/Log.hpp"
#include "engine/Renderer.hpp"

namespace engine {

namespace {
std::string& copied() {
    static std::string text;
    return text;
}

bool windowShown() {
    if (!Renderer::isOpen() || Renderer::isHeadless()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && Renderer::driverShowsWindows(driver, nullptr);
}
}  // namespace

void Desktop::copyToClipboard(std::string_view text) {
    copied() = text;
    if (windowShown() && SDL_SetClipboardText(copied().c_str()) != 0)
        Log::write(std::string("cannot use the clipboard: ") + SDL_GetError());
}

const std::string& Desktop::copiedText() { return copied(); }

void Desktop::openUrl(std::string_view url) {
    if (!windowShown()) {
        Log::write("no browser without a window: " + std::string(url));
        return;
    }
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::write("cannot open " + address + ": " + SDL_GetError());
        return;
    }
    Log::write("opened " + address);
}

}  // namespace engine
