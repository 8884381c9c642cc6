#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/ImageFile.hpp"
#include "engine/Vec.hpp"

namespace engine {

class SpriteRenderer;

// Draws the active sprite displays through the main camera, into a window
// or, headless, into an off-screen surface of the same size. Pixel art is
// scaled nearest-neighbour.
class Renderer {
public:
    // width/height 0: the largest 2:3 portrait window that fits the desktop.
    static bool openWindow(int width, int height, bool fullscreen, const char* title);
    static bool openHeadless(int width, int height);
    // Whether SDL's video `driver` puts a window in front of anyone. The
    // drivers that draw nowhere to be seen (offscreen, dummy) count only when
    // `requested` (SDL_VIDEODRIVER: driver names, comma-separated; null when
    // unset) names them.
    static bool driverShowsWindows(std::string_view driver, const char* requested);
    static void close();
    static bool isOpen();
    static bool isHeadless();

    // Screen size in pixels as the game sees it.
    static Vec2 screenSize();
    // The window changed size: take the renderer's new output size.
    static void refreshScreenSize();

    static void draw();
    static void present();
    static Image readPixels();
    static bool writePng(const std::filesystem::path& path);
    // Sprites drawn by the last draw() (after culling).
    static std::size_t drawnSprites();

private:
    friend class SpriteRenderer;
    static void enable(SpriteRenderer& s);
    static void disable(SpriteRenderer& s);
};

}  // namespace engine
