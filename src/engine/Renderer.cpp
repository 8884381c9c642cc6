#include "engine/Renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/detail/StillPicture.hpp"

namespace engine {

namespace {

constexpr float portraitAspect = 2.0f / 3.0f;  // width / height of the default window
constexpr float desktopFill = 0.9f;            // share of the desktop height a default window takes

// A display to draw this frame, with the transform it is drawn at.
struct DrawItem {
    SpriteRenderer* sprite;
    Transform2D world;
};

using Use = detail::StillPicture::Use;

// The still displays of one run of items that sort together, as a picture.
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

struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;              // headless only
    int outputWidth = 0, outputHeight = 0;      // the whole window or surface
    int windowedWidth = 0, windowedHeight = 0;  // the window's size out of full screen
    SDL_Rect view{};                            // the game's screen inside it
    std::vector<SDL_Texture*> textures;         // per atlas, loaded on first use
    std::vector<bool> textureTried;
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

// Whether every pixel of the region has an alpha that `accept` takes.
bool allAlphas(const Image& image, const SpriteRegion& r, auto accept) {
    if (r.w <= 0 || r.h <= 0 || r.x + r.w > image.width || r.y + r.h > image.height) return false;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (!accept(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]))
                return false;
    return true;
}

// Opaque regions are drawn without blending, which gives the same pixels for
// less work: blending reads back every pixel it covers. Sharp regions (no
// half-clear pixel) can go into a see-through picture that gives the same
// pixels when it is blended onto the screen.
void noteOpaqueRegions(int atlas, const Image& image) {
    State& s = state();
    const AtlasIndex& index = Resources::atlases()[atlas].index;
    const auto note = [&](const SpriteRegion& r) {
        const std::uint64_t key = regionKey(atlas, r);
        if (key == 0) return;
        if (allAlphas(image, r, [](std::uint8_t a) { return a == 255; }))
            s.opaqueRegions.insert(key);
        if (allAlphas(image, r, [](std::uint8_t a) { return a == 255 || a == 0; }))
            s.sharpRegions.insert(key);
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
    }
    if (!s.textureTried[atlas]) {
        s.textureTried[atlas] = true;
        auto image = ImageFile::loadPng(atlases[atlas].imagePath);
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
    SDL_RendererInfo info;
    s.softwareRenderer =
        SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    s.picture.clear();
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
    const bool caching = s.cacheStillLayers;
    s = State{};
    s.sprites = std::move(keep);  // displays stay registered; only the device went
    s.cacheStillLayers = caching;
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

namespace {

// Just past a pixel corner: where the view's middle is drawn.
constexpr float middleOffset = 1.0f / 64;  // pixels

// How far from the camera's own screen point its position is drawn: to just
// past the pixel corner at the middle. Graphics hardware decides a pixel
// whose centre lies exactly on the shared edge of two sprites by rounding,
// and may sample it from beside either sprite's art: a seam of a foreign
// colour right across the screen (on a screen an odd number of pixels high,
// its middle row). Cell edges lie a multiple of a fortieth of a pixel apart
// at every window width, and none of those reaches a pixel centre from 1/64
// past a pixel corner.
Vec2 middleShift(Vec2 screen) {
    return {std::floor(screen.x / 2) + middleOffset - screen.x / 2,
            std::floor(screen.y / 2) + middleOffset - screen.y / 2};
}

// What one frame draws with: the camera and the screen it draws on.
struct Frame {
    const Camera& camera;
    Vec2 screen;
    float k;  // screen pixels per art pixel
    // The software renderer cuts rectangles down to whole pixels and samples
    // no texel twice: it draws from the middle itself.
    Vec2 shift = state().softwareRenderer ? Vec2{0, 0} : middleShift(screen);
};

// Where one display goes on the screen, before clipping.
struct Placement {
    SDL_Rect src;
    SDL_FRect dst;
    SDL_FPoint centre;  // the pivot, from dst's corner
    float degrees;
    bool mirrorX;
};

Placement place(const DrawItem& item, const Frame& f) {
    const SpriteRenderer& sr = *item.sprite;
    const SpriteRegion& r = sr.sprite()->region;
    const Vec2 scale = item.world.scale();
    const bool mirrorX = (scale.x < 0) != sr.flipX();
    const float w = r.w * f.k * std::abs(scale.x);
    const float h = r.h * f.k * std::abs(scale.y);
    const float pivotX = (mirrorX ? r.w - r.pivotX : r.pivotX) * f.k * std::abs(scale.x);
    const float pivotY = r.pivotY * f.k * std::abs(scale.y);
    const Vec2 at = f.camera.worldToScreen({item.world.tx, item.world.ty}, f.screen) + f.shift;
    return {{r.x, r.y, r.w, r.h},
            {at.x - pivotX, (f.screen.y - at.y) - pivotY, w, h},
            {pivotX, pivotY},
            item.world.rotationDegrees(),
            mirrorX};
}

bool overlap(const PixelBox& a, const PixelBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Graphics hardware covers the pixels whose centres lie inside, after
// snapping corners to a fraction of a pixel; the reach allows for that.
constexpr float snapReach = 1.0f / 64;  // pixels

// The pixels a display covers; for a turned one, the square around the
// circle it turns in. Sprites side by side cover no pixel twice.
PixelBox pixelsOf(const DrawItem& item, const Frame& f) {
    Placement p = place(item, f);
    if (p.degrees != 0) {
        const float reach = p.dst.w + p.dst.h + 1;
        const float cx = p.dst.x + p.centre.x, cy = p.dst.y + p.centre.y;
        return {static_cast<int>(std::floor(cx - reach)), static_cast<int>(std::floor(cy - reach)),
                static_cast<int>(std::ceil(cx + reach)), static_cast<int>(std::ceil(cy + reach))};
    }
    if (!clipToScreen(p.src, p.dst, p.mirrorX, f.screen)) return {0, 0, 0, 0};
    if (state().softwareRenderer) {
        // The software renderer cuts the rectangle down to whole pixels, after
        // moving it into the viewport.
        const SDL_Rect& v = state().view;
        const int x = static_cast<int>(static_cast<float>(v.x) + p.dst.x) - v.x;
        const int y = static_cast<int>(static_cast<float>(v.y) + p.dst.y) - v.y;
        return {x, y, x + static_cast<int>(p.dst.w), y + static_cast<int>(p.dst.h)};
    }
    const auto first = [](float edge) {
        return static_cast<int>(std::ceil(edge - 0.5f - snapReach));
    };
    const auto past = [](float edge) {
        return static_cast<int>(std::ceil(edge - 0.5f + snapReach));
    };
    return {first(p.dst.x), first(p.dst.y), past(p.dst.x + p.dst.w), past(p.dst.y + p.dst.h)};
}

// What items sort by before their creation order.
struct SortKey {
    int layer = 0, order = 0;
    float depth = 0;
    bool operator==(const SortKey&) const = default;
};

SortKey keyOf(const DrawItem& item) {
    return {item.sprite->sortingLayer(), item.sprite->sortingOrder(), item.world.tz};
}

// One past the last item that sorts together with items[first].
std::size_t runEnd(const std::vector<DrawItem>& items, std::size_t first) {
    const SortKey key = keyOf(items[first]);
    std::size_t end = first + 1;
    while (end < items.size() && keyOf(items[end]) == key) ++end;
    return end;
}

void fillBackground(Color bg) {
    State& s = state();
    SDL_SetRenderDrawColor(s.renderer, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
    SDL_RenderFillRect(s.renderer, nullptr);
}

void drawItem(const DrawItem& item, const Frame& f) {
    State& s = state();
    const SpriteRenderer& sr = *item.sprite;
    const SpriteRegion& r = sr.sprite()->region;
    SDL_Texture* texture = atlasTexture(sr.sprite()->atlas);
    if (!texture) return;
    Placement p = place(item, f);
    if (p.degrees == 0 && !clipToScreen(p.src, p.dst, p.mirrorX, f.screen)) return;
    const Color color = sr.color();
    SDL_SetTextureColorMod(texture, toByte(color.r), toByte(color.g), toByte(color.b));
    SDL_SetTextureAlphaMod(texture, toByte(color.a));
    // A rotated copy has see-through corners of its own.
    const bool solid = color.a >= 1 && p.degrees == 0 &&
                       s.opaqueRegions.count(regionKey(sr.sprite()->atlas, r)) != 0;
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Screen y points down, so a counter-clockwise world rotation is a
    // negative SDL angle.
    SDL_RenderCopyExF(s.renderer, texture, &p.src, &p.dst, -p.degrees, &p.centre,
                      p.mirrorX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    ++s.drawCalls;
}

// Side of the squares that note where something was drawn over the
// picture: smaller squares draw fewer still displays again but cost more to note.
constexpr int pictureCell = 32;  // pixels

// Whether a still display's pixels come out the same through a see-through
// picture blended onto the screen: none of them half clear.
bool sharp(const SpriteRenderer& sr) {
    atlasTexture(sr.sprite()->atlas);  // which regions are sharp is known once it is loaded
    return sr.color().a >= 1 &&
           state().sharpRegions.count(regionKey(sr.sprite()->atlas, sr.sprite()->region)) != 0;
}

// Sums up the still displays of `run` and what decides their pixels; no
// still display counted when a picture would not give the same pixels: one
// that is not sharp (unless `first`), or another display that would move
// from under a still one onto the picture.
void sign(Run& run, bool first, const Frame& f) {
    const State& s = state();
    const std::vector<DrawItem>& items = s.items;
    run.still = 0;
    detail::Signature sig;
    for (std::size_t i = run.first; i < run.end; ++i) {
        const SpriteRenderer& sr = *items[i].sprite;
        if (!sr.still()) continue;
        if (!first && !sharp(sr)) return;
        const Transform2D& w = items[i].world;
        for (const float v : {w.a, w.b, w.c, w.d, w.tx, w.ty, sr.color().r, sr.color().g,
                              sr.color().b, sr.color().a})
            sig.add(v);
        sig.add(&sr);
        sig.add(sr.sprite());
        sig.add(static_cast<std::uint64_t>(sr.flipX()));
    }
    for (std::size_t i = run.first; i < run.end; ++i) {
        if (items[i].sprite->still()) continue;
        const PixelBox moving = pixelsOf(items[i], f);
        for (std::size_t j = i + 1; j < run.end; ++j)
            if (items[j].sprite->still() && overlap(moving, pixelsOf(items[j], f))) return;
    }
    const SortKey key = keyOf(items[run.first]);
    const Vec2 eye = f.camera.gameObject().position().xy();
    for (const float v : {f.screen.x, f.screen.y, f.k, eye.x, eye.y, key.depth}) sig.add(v);
    for (const int v : {s.view.x, s.view.y, s.outputWidth, s.outputHeight, key.layer, key.order})
        sig.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    for (std::size_t i = run.first; i < run.end; ++i) run.still += items[i].sprite->still();
    run.signature = sig.value();
}

void markPixels(detail::CellMask& mask, const DrawItem& item, const Frame& f) {
    const PixelBox b = pixelsOf(item, f);
    mask.mark({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
}

// Groups the folded still displays that share pixels, directly or through
// others: s.groupOf[item] is the group of each, or -1.
void groupOverlapping() {
    State& s = state();
    std::vector<StillBox>& boxes = s.boxes;
    std::vector<std::size_t>& parent = s.groupParent;
    parent.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) parent[i] = i;
    const auto root = [&](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::sort(boxes.begin(), boxes.end(),
              [](const StillBox& a, const StillBox& b) { return a.pixels.x0 < b.pixels.x0; });
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].pixels.x0 < boxes[i].pixels.x1;
             ++j)
            if (overlap(boxes[i].pixels, boxes[j].pixels)) parent[root(j)] = root(i);
    s.groupOf.assign(s.items.size(), -1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        s.groupOf[boxes[i].item] = static_cast<std::int32_t>(root(i));
}

// The picture: the background and the still displays of every folded run,
// in their order. It covers the screen.
bool bakePicture(const std::vector<Run>& runs, Color background, const Frame& f) {
    State& s = state();
    // In the screen's own format a copy needs no conversion.
    const std::uint32_t format =
        s.target ? s.target->format->format : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    if (!s.picture.beginBake(s.renderer, s.outputWidth, s.outputHeight, format)) return false;
    // The same viewport as the screen's: every sprite lands on exactly the
    // pixels it covers there.
    SDL_RenderSetViewport(s.renderer, &s.view);
    fillBackground(background);
    for (const Run& run : runs) {
        if (!run.folded) continue;
        for (std::size_t i = run.first; i < run.end; ++i)
            if (s.items[i].sprite->still()) drawItem(s.items[i], f);
    }
    s.picture.endBake(s.renderer, s.pictureSignature);
    SDL_RenderSetViewport(s.renderer, &s.view);
    return true;
}

// Decides which runs go into the picture and whether it is drawn or shown
// this frame, and draws it when due. A run goes in when the others of the
// run may be drawn after its still displays, and, but for the first run
// (nothing is drawn under it), when those are sharp: drawn again over
// something, they must give the pixels they gave the first time.
void preparePicture(std::vector<Run>& runs, Color background, const Frame& f) {
    State& s = state();
    std::vector<StillBox>& boxes = s.boxes;
    boxes.clear();
    detail::Signature sig;
    for (const float v : {background.r, background.g, background.b}) sig.add(v);
    for (Run& run : runs) {
        sign(run, &run == &runs.front(), f);
        run.folded = run.still != 0;
        if (!run.folded) continue;
        sig.add(run.signature);
        for (std::size_t i = run.first; i < run.end; ++i)
            if (s.items[i].sprite->still()) boxes.push_back({pixelsOf(s.items[i], f), i});
    }
    if (boxes.empty()) return;
    groupOverlapping();
    s.pictureSignature = sig.value();
    s.pictureUse = s.picture.use(s.pictureSignature);
    if (s.pictureUse == Use::BAKE && !bakePicture(runs, background, f))
        s.pictureUse = Use::DRAW_SPRITES;
}

void drawOneByOne(const Run& run, bool stillToo, const Frame& f, detail::CellMask& touched) {
    State& s = state();
    for (std::size_t i = run.first; i < run.end; ++i) {
        if (!stillToo && s.items[i].sprite->still()) continue;
        drawItem(s.items[i], f);
        markPixels(touched, s.items[i], f);
        ++s.drawn;
    }
}

// Draws the runs over the picture, or one by one without it. A
// folded run's still displays are in the picture already, under whatever
// was drawn since: those that touch a square something was drawn on are
// drawn again. Where nothing was drawn that gives the pixels the picture
// holds; where something was, the ones it had covered. One drawn again
// over another that shares its pixels has that one drawn again after it
// too, as in the picture.
void drawRuns(const std::vector<Run>& runs, Color background, const Frame& f) {
    State& s = state();
    detail::CellMask& touched = s.touched;
    touched.reset(s.view.w, s.view.h, pictureCell);
    const bool pictured = s.pictureUse != Use::DRAW_SPRITES;
    if (pictured) {
        s.picture.show(s.renderer, s.view);
        ++s.drawCalls;
    } else {
        fillBackground(background);
    }
    std::vector<bool>& groupDrawn = s.groupDrawn;
    groupDrawn.assign(s.boxes.size(), false);
    for (const Run& run : runs) {
        if (!pictured || !run.folded) {
            drawOneByOne(run, true, f, touched);
            continue;
        }
        for (std::size_t i = run.first; i < run.end; ++i) {
            if (!s.items[i].sprite->still()) continue;
            const PixelBox b = pixelsOf(s.items[i], f);
            const auto group = static_cast<std::size_t>(s.groupOf[i]);
            if (!groupDrawn[group] && !touched.any({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}))
                continue;
            drawItem(s.items[i], f);
            groupDrawn[group] = true;
        }
        s.drawn += run.still;
        drawOneByOne(run, false, f, touched);
    }
}

}  // namespace

void Renderer::draw() {
    State& s = state();
    if (!s.renderer) return;
    s.drawn = 0;
    s.drawCalls = 0;
    SDL_RenderSetViewport(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);  // the bars
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->background : Color{0, 0, 0, 1};
    SDL_RenderSetViewport(s.renderer, &s.view);
    if (camera)
        drawSprites(*camera, bg);
    else
        fillBackground(bg);
    s.picture.endFrame();
    // Pictures are read from the whole output, bars included.
    SDL_RenderSetViewport(s.renderer, nullptr);
}

void Renderer::drawSprites(const Camera& camera, Color background) {
    State& s = state();
    const Vec2 screen = screenSize();
    const Frame f{camera, screen, camera.pixelsPerUnit(screen) / artPixelsPerUnit};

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
        const float reach = (r.w + r.h) * f.k * std::max(std::abs(sc.x), std::abs(sc.y));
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

    std::vector<Run>& runs = s.runs;
    runs.clear();
    for (std::size_t first = 0; first < items.size(); first = runs.back().end)
        runs.push_back({.first = first, .end = runEnd(items, first)});
    s.pictureUse = Use::DRAW_SPRITES;
    if (s.cacheStillLayers) preparePicture(runs, background, f);
    drawRuns(runs, background, f);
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

std::size_t Renderer::drawCalls() { return state().drawCalls; }

void Renderer::setStillLayerPictures(bool on) {
    State& s = state();
    s.cacheStillLayers = on;
    if (!on) s.picture.clear();
}

std::size_t Renderer::stillLayerBytes() { return state().picture.bytes(); }

}  // namespace engine
