#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

// Squares of `cell` pixels over a width x height area, each marked or not.
class CellMask {
public:
    void reset(int width, int height, int cell);
    // Marks every square the pixel rectangle touches.
    void mark(const SDL_Rect& pixels);
    // Whether the pixel rectangle touches a marked square.
    bool any(const SDL_Rect& pixels) const;

private:
    // The squares [c0, c1) x [r0, r1) a pixel rectangle touches; false for none.
    bool squares(const SDL_Rect& pixels, int& c0, int& r0, int& c1, int& r1) const;
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    int width_ = 0, height_ = 0, cell_ = 1, columns_ = 0, rows_ = 0;
    std::vector<bool> marked_;
};

// A picture of the still sprites and the background under them as the
// screen shows them, kept while they and the camera stay as they were. Its
// signature sums up everything that decides its pixels (the camera, the
// screen, each sprite and where it stands).
//
// The picture is the size of the renderer's output and is copied 1:1 onto
// it, so it holds exactly the pixels drawing the sprites there would give.
class StillPicture {
public:
    // What the picture does this frame.
    enum class Use {
        DRAW_SPRITES,  // changed since the last frame: its sprites are drawn one by one
        BAKE,          // as in the last frame: its sprites are drawn into it, then it is shown
        SHOW,          // as when it was drawn: only the picture is shown
    };

    // Notes that the picture is on screen this frame with that signature.
    Use use(std::uint64_t signature);
    // The picture cleared and made the render target (output-sized, in
    // `format`); null when the renderer draws into no textures.
    SDL_Texture* beginBake(SDL_Renderer* renderer, int width, int height, std::uint32_t format);
    // Back to drawing on the screen; the picture has that signature now.
    void endBake(SDL_Renderer* renderer, std::uint64_t signature);
    // Copies the picture's `area` of the output over the same pixels: the
    // viewport is the area.
    void show(SDL_Renderer* renderer, const SDL_Rect& area);
    // Drops the picture when no frame noted it since the last call.
    void endFrame();
    // Drops the picture; before the renderer goes, since it is its texture.
    void clear();
    // Bytes the picture holds.
    std::size_t bytes() const;

private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::uint32_t format_ = 0;
    std::uint64_t baked_ = 0;  // signature of the picture; 0 for none
    std::uint64_t last_ = 0;   // signature noted in the last frame
    bool seen_ = false;
};

// Sums values up into a signature: equal inputs give equal signatures, and
// any change of one value gives another (but for a 1 in 2^64 chance).
class Signature {
public:
    void add(std::uint64_t v);
    void add(float v);
    void add(const void* p) {
        add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    // Never 0: 0 stands for "no picture".
    std::uint64_t value() const { return h_ == 0 ? 1 : h_; }

private:
    std::uint64_t h_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace engine::detail
