/*
 * Keeps drawn layers in textures, one slot per key, so that a layer that has not changed can be
 * copied to the target instead of drawn again. For each layer use() compares a signature with the
 * stored one and picks an answer. On BAKE the drawing belongs between beginBake() and endBake(),
 * and show() then copies the cells marked in the slot's CellMask. endFrame() closes the round and
 * drops slots that use() did not touch.
 */
#include "engine/detail/StillLayerCache.hpp"

#include <algorithm>
#include <cstring>

namespace engine::detail {

namespace {
constexpr std::size_t bytesPerPixel = 4;
}

StillLayerCache::Slot* StillLayerCache::find(Key key) {
    const auto it =
        std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.key == key; });
    return it == slots_.end() ? nullptr : &*it;
}

// With signature 7 on a slot whose last value differs, the first call stores 7 and answers
// DRAW_SPRITES, the second answers BAKE, and after endBake() with 7 the third answers SHOW.
StillLayerCache::Use StillLayerCache::use(Key key, std::uint64_t signature) {
    Slot* slot = find(key);
    if (!slot) {
        slot = &slots_.emplace_back();
        slot->key = key;
    }
    // Set before the early return, so endFrame() keeps the slot whichever answer is given.
    slot->seen = true;
    if (slot->texture && slot->baked == signature) return Use::SHOW;
    // A layer that changes every frame (a camera on its way) would cost a
    // picture each frame and save nothing: only one that held still is drawn.
    const bool still = slot->last == signature;
    slot->last = signature;
    return still ? Use::BAKE : Use::DRAW_SPRITES;
}

SDL_Texture* StillLayerCache::beginBake(SDL_Renderer* renderer, Key key, int width, int height,
                                        std::uint32_t format) {
    Slot* slot = find(key);
    if (!slot || !SDL_RenderTargetSupported(renderer)) return nullptr;
    // An SDL texture keeps its size and format for life, so a change of either needs a new one.
    if (slot->texture && (slot->width != width || slot->height != height || slot->format != format))
        release(*slot);
    if (!slot->texture) {
        slot->texture =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!slot->texture) return nullptr;
        slot->width = width;
        slot->height = height;
        slot->format = format;
        SDL_SetTextureScaleMode(slot->texture, SDL_ScaleModeNearest);
    }
    // The old pixels are about to be cleared, so their signature must go first.
    slot->baked = 0;
    if (SDL_SetRenderTarget(renderer, slot->texture) != 0) return nullptr;
    // Alpha 0 leaves the places without sprites see-through when show() blends the layer.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    return slot->texture;
}

void StillLayerCache::endBake(SDL_Renderer* renderer, Key key, std::uint64_t signature,
                              const CellMask& areas) {
    // A null target sends drawing back to the renderer's default one, even if the slot is gone.
    SDL_SetRenderTarget(renderer, nullptr);
    if (Slot* slot = find(key)) {
        slot->baked = signature;
        slot->areas = areas;
    }
}

// Returns the number of rectangles copied, 0 without a texture.
std::size_t StillLayerCache::show(SDL_Renderer* renderer, Key key, SDL_Point viewport, bool opaque,
                                  const CellMask* onlyIn) {
    Slot* slot = find(key);
    if (!slot || !slot->texture) return 0;
    SDL_SetTextureBlendMode(slot->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    slot->areas.runs(copies_, onlyIn);
    for (const SDL_Rect& onto : copies_) {
        // The texture is read at the viewport's offset: with viewport.x 100, a run at x 16 comes
        // from x 116.
        const SDL_Rect from{viewport.x + onto.x, viewport.y + onto.y, onto.w, onto.h};
        SDL_RenderCopy(renderer, slot->texture, &from, &onto);
    }
    return copies_.size();
}

void CellMask::reset(int width, int height, int cell) {
    width_ = width;
    height_ = height;
    cell_ = std::max(cell, 1);
    // Rounds up so a partial last cell counts: width 100 with cell 16 gives 7 columns, the last 4
    // pixels wide.
    columns_ = (width + cell_ - 1) / cell_;
    rows_ = (height + cell_ - 1) / cell_;
    marked_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), false);
}

void CellMask::mark(const SDL_Rect& b) {
    const int x0 = std::max(b.x, 0), y0 = std::max(b.y, 0);
    // x1 and y1 lie just past the clipped box, hence the -1 below: with cell 16, a box from 16 to
    // 32 marks column 1 alone.
    const int x1 = std::min(b.x + b.w, width_), y1 = std::min(b.y + b.h, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0 / cell_; row <= (y1 - 1) / cell_; ++row)
        for (int column = x0 / cell_; column <= (x1 - 1) / cell_; ++column)
            marked_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                    static_cast<std::size_t>(column)] = true;
}

void CellMask::markAll() { std::fill(marked_.begin(), marked_.end(), true); }

// Joins neighbouring marked cells of a row into one rectangle, which saves copies; rows are not
// joined. Masks on different grids give an empty list. With cell 16 and width 100, marks in
// columns 5 and 6 give x 80 and width 20, cut at the edge.
void CellMask::runs(std::vector<SDL_Rect>& out, const CellMask* alsoIn) const {
    out.clear();
    const bool sameGrid = !alsoIn || (alsoIn->columns_ == columns_ && alsoIn->rows_ == rows_ &&
                                      alsoIn->cell_ == cell_);
    if (!sameGrid) return;
    const auto on = [&](int column, int row) {
        return at(column, row) && (!alsoIn || alsoIn->at(column, row));
    };
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_;) {
            if (!on(column, row)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns_ && on(column, row)) ++column;
            const int x = start * cell_, y = row * cell_;
            out.push_back(
                {x, y, std::min(column * cell_, width_) - x, std::min(y + cell_, height_) - y});
        }
    }
}

// Textures are released while their slots still exist; the flags of the survivors are then lowered
// for the next frame.
void StillLayerCache::endFrame() {
    for (Slot& s : slots_) {
        if (!s.seen) release(s);
    }
    std::erase_if(slots_, [](const Slot& s) { return !s.seen; });
    for (Slot& s : slots_) s.seen = false;
}

void StillLayerCache::release(Slot& slot) {
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot.texture = nullptr;
    slot.baked = 0;
}

void StillLayerCache::clear() {
    for (Slot& s : slots_) release(s);
    slots_.clear();
}

std::size_t StillLayerCache::bytes() const {
    std::size_t total = 0;
    for (const Slot& s : slots_) {
        if (s.texture)
            total += static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) *
                     bytesPerPixel;
    }
    return total;
}

void Signature::add(std::uint64_t v) {
    // One round of a 64-bit mixer per value keeps nearby inputs far apart.
    h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
    h_ ^= h_ >> 30;
    h_ *= 0xbf58476d1ce4e5b9ull;
    h_ ^= h_ >> 27;
    h_ *= 0x94d049bb133111ebull;
    h_ ^= h_ >> 31;
}

// Hashes the bit pattern, so 0.0f and -0.0f count as different although they compare equal.
void Signature::add(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    add(static_cast<std::uint64_t>(bits));
}

}  // namespace engine::detail
