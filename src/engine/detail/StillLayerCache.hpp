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
    void markAll();
    // The runs of squares along each row marked here (and in `alsoIn` when
    // given), as pixel rectangles, into `out` (cleared first); a run under
    // the same run of the row above joins it.
    void runs(std::vector<SDL_Rect>& out, const CellMask* alsoIn) const;

private:
    bool at(int column, int row) const {
        return marked_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                       static_cast<std::size_t>(column)];
    }
    int width_ = 0, height_ = 0, cell_ = 1, columns_ = 0, rows_ = 0;
    std::vector<bool> marked_;
};

// A picture of one layer of still sprites as the screen shows them, kept
// while the layer and the camera stay as they were. A layer is named by the
// sort key its sprites share; its signature sums up everything that decides
// its pixels (the camera, the screen, each sprite and where it stands).
//
// The picture is the size of the renderer's output and is drawn 1:1 onto
// it, so it holds exactly the pixels drawing the sprites there would give.
class StillLayerCache {
public:
    struct Key {
        int layer = 0, order = 0;
        float depth = 0;
        bool operator==(const Key&) const = default;
    };
    // What a layer does this frame.
    enum class Use {
        DRAW_SPRITES,  // changed since the last frame: drawn sprite by sprite
        BAKE,          // as in the last frame: drawn into its picture, which is then shown
        SHOW,          // as when its picture was drawn: only the picture is shown
    };

    // Notes that the layer is on screen this frame with that signature.
    Use use(Key key, std::uint64_t signature);
    // The layer's picture, cleared to see-through and made the render target
    // (output-sized, in `format`); null when the renderer draws into no textures.
    SDL_Texture* beginBake(SDL_Renderer* renderer, Key key, int width, int height,
                           std::uint32_t format);
    // Back to drawing on the screen; the picture is the layer's from now on.
    // `areas` (viewport squares) hold everything drawn into it.
    void endBake(SDL_Renderer* renderer, Key key, std::uint64_t signature, const CellMask& areas);
    // Copies the picture's areas (those also in `onlyIn`, when given) onto
    // the same pixels of the viewport, which starts at `viewport` of the
    // output; `opaque` overwrites instead of blending. The number of copies.
    std::size_t show(SDL_Renderer* renderer, Key key, SDL_Point viewport, bool opaque,
                     const CellMask* onlyIn);
    // Drops the pictures of layers no frame noted since the last call.
    void endFrame();
    // Drops every picture; before the renderer goes, since they are its textures.
    void clear();
    // Bytes held in pictures.
    std::size_t bytes() const;

private:
    struct Slot {
        Key key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint32_t format = 0;
        CellMask areas;
        std::uint64_t baked = 0;  // signature of the picture; 0 for none
        std::uint64_t last = 0;   // signature noted in the last frame
        bool seen = false;
    };
    Slot* find(Key key);
    static void release(Slot& slot);

    std::vector<Slot> slots_;
    std::vector<SDL_Rect> copies_;  // kept from frame to frame: showing allocates nothing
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
