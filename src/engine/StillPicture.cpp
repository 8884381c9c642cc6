/*
 * Keeps one drawn picture in a texture and copies a part of it while its signature stays the same.
 * use() answers whether to show, bake or draw directly; a bake is drawn between beginBake() and
 * endBake(), which records the signature that later calls compare. endFrame() frees the texture if
 * use() was not called since the previous endFrame(). CellMask separately tracks touched areas on
 * a coarse grid, and Signature mixes values into a hash.
 */
#include "engine/detail/StillPicture.hpp"

#include <algorithm>
#include <cstring>

namespace engine::detail {

namespace {
constexpr std::size_t bytesPerPixel = 4;
}

StillPicture::Use StillPicture::use(std::uint64_t signature) {
    seen_ = true;
    if (texture_ && baked_ == signature) return Use::SHOW;
    // A picture that changes every frame (a camera on its way) would cost a
    // drawing each frame and save nothing: only one that held still is drawn.
    const bool still = last_ == signature;
    // Stored for the next call: a new signature has to come twice in a row before it is baked.
    last_ = signature;
    return still ? Use::BAKE : Use::DRAW_SPRITES;
}

SDL_Texture* StillPicture::beginBake(SDL_Renderer* renderer, int width, int height,
                                     std::uint32_t format) {
    if (!SDL_RenderTargetSupported(renderer)) return nullptr;
    if (texture_ && (width_ != width || height_ != height || format_ != format)) clear();
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture_) return nullptr;
        width_ = width;
        height_ = height;
        format_ = format;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        // Overwrites: the picture covers the screen.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    // Forgets the old signature before its pixels are cleared, so a bake that stops here is not
    // taken for the old picture.
    baked_ = 0;
    if (SDL_SetRenderTarget(renderer, texture_) != 0) return nullptr;
    // Opaque black, since this texture is copied without blending and its background replaces what
    // was there.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return texture_;
}

void StillPicture::endBake(SDL_Renderer* renderer, std::uint64_t signature) {
    SDL_SetRenderTarget(renderer, nullptr);
    baked_ = signature;
}

// Copies at the same size to the top left corner: area {8, 4, 320, 180} lands on {0, 0, 320, 180}.
void StillPicture::show(SDL_Renderer* renderer, const SDL_Rect& area) {
    if (!texture_) return;
    const SDL_Rect onto{0, 0, area.w, area.h};
    SDL_RenderCopy(renderer, texture_, &area, &onto);
}

void CellMask::reset(int width, int height, int cell) {
    width_ = width;
    height_ = height;
    cell_ = std::max(cell, 1);
    columns_ = (width + cell_ - 1) / cell_;
    rows_ = (height + cell_ - 1) / cell_;
    marked_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), false);
}

// Turns a pixel box into a half-open range of cells, clipped to the mask. With cell 16, x 10 and
// width 30 span pixels 10 to 39, so c0 is 0 and c1 is 3. An empty or outside box returns false and
// leaves the outputs alone.
bool CellMask::squares(const SDL_Rect& b, int& c0, int& r0, int& c1, int& r1) const {
    const int x0 = std::max(b.x, 0), y0 = std::max(b.y, 0);
    const int x1 = std::min(b.x + b.w, width_), y1 = std::min(b.y + b.h, height_);
    if (x0 >= x1 || y0 >= y1) return false;
    c0 = x0 / cell_;
    r0 = y0 / cell_;
    c1 = (x1 - 1) / cell_ + 1;
    r1 = (y1 - 1) / cell_ + 1;
    return true;
}

void CellMask::mark(const SDL_Rect& pixels) {
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    if (!squares(pixels, c0, r0, c1, r1)) return;
    for (int row = r0; row < r1; ++row)
        for (int column = c0; column < c1; ++column) marked_[index(column, row)] = true;
}

// Answers by whole cells, so it can be true for pixels that merely share a cell with a marked box.
bool CellMask::any(const SDL_Rect& pixels) const {
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    if (!squares(pixels, c0, r0, c1, r1)) return false;
    for (int row = r0; row < r1; ++row)
        for (int column = c0; column < c1; ++column)
            if (marked_[index(column, row)]) return true;
    return false;
}

void StillPicture::endFrame() {
    if (!seen_) clear();
    seen_ = false;
}

// last_ is kept, so use() can answer BAKE at once if the same signature comes back.
void StillPicture::clear() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    baked_ = 0;
}

std::size_t StillPicture::bytes() const {
    return texture_ ? static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                          bytesPerPixel
                    : 0;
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

void Signature::add(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    add(static_cast<std::uint64_t>(bits));
}

}  // namespace engine::detail
