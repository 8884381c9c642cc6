#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/Resources.hpp"
#include "engine/Transform2D.hpp"
#include "engine/Vec.hpp"
#include "engine/detail/StillPicture.hpp"

namespace engine {
class SpriteRenderer;
}

// What the renderer keeps between its device code (Renderer.cpp) and its
// drawing of a frame (RendererDrawing.cpp).
namespace engine::detail {

// A display to draw this frame, with the transform it is drawn at.
struct DrawItem {
    SpriteRenderer* sprite;
    Transform2D world;
};

using Use = StillPicture::Use;

// Items that sort together, and whether their still displays are in the picture.
struct Run {
    std::size_t first = 0, end = 0;  // items [first, end)
    std::size_t still = 0;           // still displays among them; 0: drawn one by one
    std::uint64_t signature = 0;
    bool folded = false;  // its still displays are in the picture
};

// The screen pixels [x0, x1) x [y0, y1) a display covers.
struct PixelBox {
    int x0, y0, x1, y1;
};

struct StillBox {
    PixelBox pixels;
    std::size_t item;
};

struct RendererState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;              // headless only
    int outputWidth = 0, outputHeight = 0;      // the whole window or surface
    int windowedWidth = 0, windowedHeight = 0;  // the window's size out of full screen
    SDL_Rect view{};                            // the game's screen inside it
    std::vector<SDL_Texture*> textures;         // per atlas, loaded on first use
    std::vector<bool> textureTried;
    std::vector<bool> textureDrawn;  // since the last scene load
    std::unordered_set<std::uint64_t>
        opaqueRegions;  // regionKey of every region without a see-through pixel
    std::unordered_set<std::uint64_t>
        sharpRegions;  // regionKey of every region whose pixels are all opaque or all clear
    std::vector<SpriteRenderer*> sprites;
    std::vector<DrawItem> items;  // kept from frame to frame: drawing allocates nothing
    std::vector<Run> runs;
    std::uint64_t pictureSignature = 0;
    Use pictureUse = Use::DRAW_SPRITES;  // this frame
    std::vector<StillBox> boxes;         // of the folded still displays
    std::vector<std::size_t> groupParent;
    std::vector<std::int32_t> groupOf;  // per item
    std::vector<bool> groupDrawn;
    detail::CellMask touched;  // squares drawn on since the picture
    detail::StillPicture picture;
    bool cacheStillLayers = true;
    bool softwareRenderer = false;
    std::size_t drawn = 0;
    std::size_t drawCalls = 0;
};

RendererState& rendererState();

// A region of an atlas as one number, or 0 for one too large to number.
std::uint64_t regionKey(int atlas, const SpriteRegion& r);
// The texture of an atlas, loaded on first use; null when it cannot be.
SDL_Texture* atlasTexture(int atlas);
// Cuts an unrotated sprite's rectangles down to the whole art pixels that lie
// on the screen; false when none of it is on the screen.
bool clipToScreen(SDL_Rect& src, SDL_FRect& dst, bool mirrorX, Vec2 screen);
Uint8 toByte(float v);

}  // namespace engine::detail
