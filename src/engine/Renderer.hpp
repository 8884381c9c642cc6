#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/Color.hpp"
#include "engine/ImageFile.hpp"
#include "engine/Vec.hpp"

namespace engine {

class Camera;
class SpriteRenderer;

// Draws the active sprite displays through the main camera, into a window
// or, headless, into an off-screen surface of the same size. Pixel art is
// scaled nearest-neighbour.
//
// The game is laid out for portrait screens, from long phones to a tablet's
// 3:4. A window wider than that shows a 3:4 screen centred at its full
// height between black bars; that screen is the one the game sees.
class Renderer {
public:
    static constexpr float widestAspect = 3.0f / 4.0f;  // width / height the game is shown at most
    static constexpr int minWindowWidth = 320, minWindowHeight = 480;  // pixels
    // A sprite's art pixels in one world unit, at every screen size.
    static constexpr float artPixelsPerUnit = 64;

    // width/height 0: the largest 2:3 portrait window that fits the desktop.
    // The player may resize it and switch full screen on and off.
    static bool openWindow(int width, int height, bool fullscreen, const char* title);
    static bool openHeadless(int width, int height);
    // Whether SDL's video `driver` puts a window in front of anyone. The
    // drivers that draw nowhere to be seen (offscreen, dummy) count only when
    // `requested` (SDL_VIDEODRIVER: driver names, comma-separated; null when
    // unset) names them.
    static bool driverShowsWindows(std::string_view driver, const char* requested);
    static void close();
    static bool isOpen();
    // Called at every scene load: the atlas textures nothing drew since the
    // load before go (the intro's while the game runs); one drawn again is
    // read again.
    static void releaseUndrawnTextures();
    static std::size_t heldTextures();
    static bool isHeadless();

    // Screen size in pixels as the game sees it: the whole output, or the
    // part between the bars.
    static Vec2 screenSize();
    // The window changed size: take the renderer's new output size.
    static void refreshScreenSize();
    // A point of the window (window coordinates, y down) as a point of the
    // game's screen (pixels from its bottom-left corner, y up).
    static Vec2 windowToScreen(Vec2 windowPoint);
    static void toggleFullscreen();

    static void draw();
    static void present();
    static Image readPixels();
    static bool writePng(const std::filesystem::path& path);
    // Sprites drawn by the last draw() (after culling), in a picture or one by one.
    static std::size_t drawnSprites();
    // Copies the last draw() handed to the graphics library.
    static std::size_t drawCalls();
    // Layers of still displays (SpriteRenderer::setStill) are drawn into a
    // picture once the camera and they held still for a frame, and the
    // picture is shown while they keep still. The picture has exactly the
    // pixels drawing them one by one gives. On by default; off drops the pictures.
    static void setStillLayerPictures(bool on);
    // Bytes the pictures of still layers hold.
    static std::size_t stillLayerBytes();

private:
    friend class SpriteRenderer;
    static void drawSprites(const Camera& camera, Color background);
    static void enable(SpriteRenderer& s);
    static void disable(SpriteRenderer& s);
};

}  // namespace engine
