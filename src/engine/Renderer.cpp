#include "engine/Renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/AtlasImages.hpp"
#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"

namespace engine {

namespace {

constexpr float portraitAspect = 2.0f / 3.0f;  // width / height of the default window
constexpr float desktopFill = 0.9f;            // share of the desktop height a default window takes

// A display to draw this frame, with the transform it is drawn at.
struct DrawItem {
    SpriteRenderer* sprite;
    Transform2D world;
};

struct State {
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
    std::vector<SpriteRenderer*> sprites;
    std::vector<DrawItem> items;  // kept from frame to frame: drawing allocates nothing
    std::size_t drawn = 0;
};

State& state() {
    static State s;
    return s;
}

constexpr int regionKeyBits = 14;  // per coordinate: atlases up to 16384 pixels wide

// A region of an atlas as one number, or 0 for one too large to number.
std::uint64_t regionKey(int atlas, const SpriteRegion& r) {
    constexpr int most = (1 << regionKeyBits) - 1;
    if (atlas < 0 || atlas > 250 || std::max({r.x, r.y, r.w, r.h}) > most ||
        std::min({r.x, r.y, r.w, r.h}) < 0)
        return 0;
    std::uint64_t key = static_cast<std::uint64_t>(atlas) + 1;
    for (int v : {r.x, r.y, r.w, r.h}) key = (key << regionKeyBits) | static_cast<std::uint64_t>(v);
    return key;
}

bool opaque(const Image& image, const SpriteRegion& r) {
    if (r.w <= 0 || r.h <= 0 || r.x + r.w > image.width || r.y + r.h > image.height) return false;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] != 255)
                return false;
    return true;
}

// Opaque regions are drawn without blending, which gives the same pixels for
// less work: blending reads back every pixel it covers.
void noteOpaqueRegions(int atlas, const Image& image) {
    State& s = state();
    const AtlasIndex& index = Resources::atlases()[atlas].index;
    const auto note = [&](const SpriteRegion& r) {
        if (const std::uint64_t key = regionKey(atlas, r); key != 0 && opaque(image, r))
            s.opaqueRegions.insert(key);
    };
    for (const auto& [name, region] : index.sprites) note(region);
    for (const auto& [name, frames] : index.frameLists)
        for (const SpriteRegion& region : frames) note(region);
}

SDL_Texture* atlasTexture(int atlas) {
    State& s = state();
    if (atlas < 0) return nullptr;
    const auto& atlases = Resources::atlases();
    if (static_cast<size_t>(atlas) >= atlases.size()) return nullptr;
    if (s.textures.size() < atlases.size()) {
        s.textures.resize(atlases.size(), nullptr);
        s.textureTried.resize(atlases.size(), false);
        s.textureDrawn.resize(atlases.size(), false);
    }
    s.textureDrawn[atlas] = true;
    if (!s.textureTried[atlas]) {
        s.textureTried[atlas] = true;
        auto image = AtlasImages::take(atlases[atlas].imagePath);
        if (!image) {
            Log::write("cannot load atlas image " + atlases[atlas].imagePath.string());
            return nullptr;
        }
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                               image->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            s.textures[atlas] = SDL_CreateTextureFromSurface(s.renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (s.textures[atlas]) noteOpaqueRegions(atlas, *image);
    }
    return s.textures[atlas];
}

// SDL's video drivers that draw nowhere anyone sees.
constexpr std::array<std::string_view, 2> invisibleDrivers{"offscreen", "dummy"};

// Driver names compare as SDL compares them, without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// One axis of clipToScreen: the art pixels [first, last) of a span that lie
// on [0, screenLength).
bool clipSpan(int& srcStart, int& srcLength, float& dstStart, float& dstLength, float screenLength,
              bool reversed) {
    if (dstStart >= 0 && dstStart + dstLength <= screenLength) return true;
    const float perArtPixel = dstLength / srcLength;
    const int first =
        std::clamp(static_cast<int>(std::floor(-dstStart / perArtPixel)), 0, srcLength);
    const int last = std::clamp(
        static_cast<int>(std::ceil((screenLength - dstStart) / perArtPixel)), 0, srcLength);
    if (first >= last) return false;
    dstStart += static_cast<float>(first) * perArtPixel;
    dstLength = static_cast<float>(last - first) * perArtPixel;
    srcStart += reversed ? srcLength - last : first;
    srcLength = last - first;
    return true;
}

// Cuts an unrotated sprite's rectangles down to the whole art pixels that lie
// on the screen. SDL's software renderer scales a sprite that crosses the
// screen's edge into a scratch surface of its whole drawn size first, which
// for an overlay several views wide on a large screen is gigabytes. False
// when none of it is on the screen.
bool clipToScreen(SDL_Rect& src, SDL_FRect& dst, bool mirrorX, Vec2 screen) {
    return clipSpan(src.x, src.w, dst.x, dst.w, screen.x, mirrorX) &&
           clipSpan(src.y, src.h, dst.y, dst.h, screen.y, false);
}

Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool finishOpen(State& s) {
    if (!s.renderer) {
        Log::write(std::string("cannot create renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    Renderer::refreshScreenSize();
    return true;
}

}  // namespace

bool Renderer::openWindow(int width, int height, bool fullscreen, const char* title) {
    State& s = state();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::write(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to a driver that draws nowhere, and
    // the game would run unseen until killed.
    if (!driverShowsWindows(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        Log::write("no display to open a window on; --headless runs the game without one");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (width <= 0 || height <= 0) {
        SDL_DisplayMode mode;
        height = 960;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            height = static_cast<int>(mode.h * desktopFill);
        }
        width = static_cast<int>(height * portraitAspect);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!s.window) {
        Log::write(std::string("cannot open window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(s.window, minWindowWidth, minWindowHeight);
    s.windowedWidth = width;
    s.windowedHeight = height;
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    return finishOpen(s);
}

bool Renderer::driverShowsWindows(std::string_view driver, const char* requested) {
    if (std::none_of(invisibleDrivers.begin(), invisibleDrivers.end(),
                     [&](std::string_view d) { return sameName(d, driver); }))
        return true;
    std::string_view names = requested ? requested : "";
    while (!names.empty()) {
        const std::size_t comma = std::min(names.find(','), names.size());
        if (sameName(names.substr(0, comma), driver)) return true;
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
    return false;
}

bool Renderer::openHeadless(int width, int height) {
    State& s = state();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    s.target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s.target) {
        Log::write(std::string("cannot create off-screen surface: ") + SDL_GetError());
        return false;
    }
    s.renderer = SDL_CreateSoftwareRenderer(s.target);
    return finishOpen(s);
}

void Renderer::close() {
    State& s = state();
    for (SDL_Texture* t : s.textures) {
        if (t) SDL_DestroyTexture(t);
    }
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.target) SDL_FreeSurface(s.target);
    if (s.window) {
        SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::vector<SpriteRenderer*> keep = std::move(s.sprites);
    s = State{};
    s.sprites = std::move(keep);  // displays stay registered; only the device went
}

void Renderer::releaseUndrawnTextures() {
    State& s = state();
    for (std::size_t atlas = 0; atlas < s.textures.size(); ++atlas) {
        if (s.textures[atlas] && !s.textureDrawn[atlas]) {
            SDL_DestroyTexture(s.textures[atlas]);
            s.textures[atlas] = nullptr;
            s.textureTried[atlas] = false;
        }
        s.textureDrawn[atlas] = false;
    }
}

std::size_t Renderer::heldTextures() {
    const auto& textures = state().textures;
    return static_cast<std::size_t>(
        std::count_if(textures.begin(), textures.end(), [](SDL_Texture* t) { return t; }));
}

bool Renderer::isOpen() { return state().renderer != nullptr; }

bool Renderer::isHeadless() { return state().target != nullptr; }

Vec2 Renderer::screenSize() {
    const State& s = state();
    return {static_cast<float>(s.view.w), static_cast<float>(s.view.h)};
}

void Renderer::refreshScreenSize() {
    State& s = state();
    if (!s.renderer) return;
    SDL_GetRendererOutputSize(s.renderer, &s.outputWidth, &s.outputHeight);
    // A window the window system shrank below its minimum still gets a
    // screen the game can divide by.
    const int w = std::max(s.outputWidth, 1);
    const int h = std::max(s.outputHeight, 1);
    const int widest = std::max(static_cast<int>(std::lround(h * widestAspect)), 1);
    s.view.w = std::min(w, widest);
    s.view.h = h;
    s.view.x = (w - s.view.w) / 2;
    s.view.y = 0;
}

Vec2 Renderer::windowToScreen(Vec2 windowPoint) {
    const State& s = state();
    int wx = 0, wy = 0;
    if (s.window) SDL_GetWindowSize(s.window, &wx, &wy);
    // Window points and output pixels differ on high-density displays.
    const float sx = wx > 0 ? static_cast<float>(s.outputWidth) / wx : 1.0f;
    const float sy = wy > 0 ? static_cast<float>(s.outputHeight) / wy : 1.0f;
    return {windowPoint.x * sx - s.view.x, s.view.y + s.view.h - windowPoint.y * sy};
}

void Renderer::toggleFullscreen() {
    State& s = state();
    if (!s.window) return;
    const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) SDL_GetWindowSize(s.window, &s.windowedWidth, &s.windowedHeight);
    if (SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::write(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    if (!full) return;
    // Without a window manager nothing gives the window its old size back.
    SDL_SetWindowSize(s.window, s.windowedWidth, s.windowedHeight);
    SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Renderer::enable(SpriteRenderer& sprite) {
    State& s = state();
    sprite.drawSlot_ = static_cast<std::int32_t>(s.sprites.size());
    s.sprites.push_back(&sprite);
}

void Renderer::disable(SpriteRenderer& sprite) {
    State& s = state();
    if (sprite.drawSlot_ < 0) return;
    // Swap-remove: draw order comes from sorting, not from this set.
    const auto slot = static_cast<size_t>(sprite.drawSlot_);
    s.sprites[slot] = s.sprites.back();
    s.sprites[slot]->drawSlot_ = static_cast<std::int32_t>(slot);
    s.sprites.pop_back();
    sprite.drawSlot_ = -1;
}

void Renderer::draw() {
    State& s = state();
    if (!s.renderer) return;
    s.drawn = 0;
    SDL_RenderSetViewport(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);  // the bars
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->background : Color{0, 0, 0, 1};
    SDL_RenderSetViewport(s.renderer, &s.view);
    SDL_SetRenderDrawColor(s.renderer, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
    SDL_RenderFillRect(s.renderer, nullptr);
    if (camera) drawSprites(*camera);
    // Pictures are read from the whole output, bars included.
    SDL_RenderSetViewport(s.renderer, nullptr);
}

void Renderer::drawSprites(const Camera& camera) {
    State& s = state();
    const Vec2 screen = screenSize();
    const float ppu = camera.pixelsPerUnit(screen);
    const float k = ppu / artPixelsPerUnit;  // screen pixels per art pixel

    std::vector<DrawItem>& items = s.items;
    items.clear();
    for (SpriteRenderer* sr : s.sprites) {
        if (!sr->enabled_ || !sr->sprite_ || sr->color_.a <= 0) continue;
        const SpriteRegion& r = sr->sprite_->region;
        if (r.w == 0 || r.h == 0) continue;
        const Transform2D world = sr->gameObject().worldTransform();
        // Cull against the view with the sprite's largest extent around its pivot.
        const Vec2 p = camera.worldToScreen({world.tx, world.ty}, screen);
        const Vec2 sc = world.scale();
        const float reach = (r.w + r.h) * k * std::max(std::abs(sc.x), std::abs(sc.y));
        if (p.x + reach < 0 || p.x - reach > screen.x || p.y + reach < 0 || p.y - reach > screen.y)
            continue;
        items.push_back({sr, world});
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sprite->sortingLayer_ != b.sprite->sortingLayer_)
            return a.sprite->sortingLayer_ < b.sprite->sortingLayer_;
        if (a.sprite->sortingOrder_ != b.sprite->sortingOrder_)
            return a.sprite->sortingOrder_ < b.sprite->sortingOrder_;
        if (a.world.tz != b.world.tz) return a.world.tz > b.world.tz;  // farther first
        return a.sprite->creationOrder() < b.sprite->creationOrder();
    });

    for (const DrawItem& item : items) {
        const SpriteRenderer& sr = *item.sprite;
        const SpriteRegion& r = sr.sprite_->region;
        SDL_Texture* texture = atlasTexture(sr.sprite_->atlas);
        if (!texture) continue;
        const Vec2 scale = item.world.scale();
        const bool mirrorX = (scale.x < 0) != sr.flipX_;
        const float w = r.w * k * std::abs(scale.x);
        const float h = r.h * k * std::abs(scale.y);
        const float pivotX = (mirrorX ? r.w - r.pivotX : r.pivotX) * k * std::abs(scale.x);
        const float pivotY = r.pivotY * k * std::abs(scale.y);
        const Vec2 at = camera.worldToScreen({item.world.tx, item.world.ty}, screen);
        SDL_FRect dst{at.x - pivotX, (screen.y - at.y) - pivotY, w, h};
        SDL_Rect src{r.x, r.y, r.w, r.h};
        const SDL_FPoint centre{pivotX, pivotY};
        if (item.world.rotationDegrees() == 0 && !clipToScreen(src, dst, mirrorX, screen)) continue;
        SDL_SetTextureColorMod(texture, toByte(sr.color_.r), toByte(sr.color_.g),
                               toByte(sr.color_.b));
        SDL_SetTextureAlphaMod(texture, toByte(sr.color_.a));
        // A rotated copy has see-through corners of its own.
        const bool solid = sr.color_.a >= 1 && item.world.rotationDegrees() == 0 &&
                           s.opaqueRegions.count(regionKey(sr.sprite_->atlas, r)) != 0;
        SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Screen y points down, so a counter-clockwise world rotation is a
        // negative SDL angle.
        SDL_RenderCopyExF(s.renderer, texture, &src, &dst, -item.world.rotationDegrees(), &centre,
                          mirrorX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        ++s.drawn;
    }
}

void Renderer::present() {
    if (state().window) SDL_RenderPresent(state().renderer);
}

Image Renderer::readPixels() {
    State& s = state();
    Image image;
    if (!s.renderer) return image;
    image.width = s.outputWidth;
    image.height = s.outputHeight;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                         image.width * 4);
    return image;
}

bool Renderer::writePng(const std::filesystem::path& path) {
    return ImageFile::writePng(path, readPixels());
}

std::size_t Renderer::drawnSprites() { return state().drawn; }

}  // namespace engine
