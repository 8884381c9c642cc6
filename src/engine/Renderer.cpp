/*
 * Opens and closes the SDL output, either a window or an off-screen surface, and looks after what
 * drawing needs: atlas textures, the visible area and the list of registered sprites, kept
 * together in one RendererState. A texture is uploaded when first asked for, its regions are
 * sorted by their alpha at that moment, and it is released after a whole period between two
 * releaseUndrawnTextures calls without use. Sprites register independently of the device, so their
 * list survives close and a later reopening.
 */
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
#include "engine/detail/RendererState.hpp"

namespace engine {

namespace detail {

RendererState& rendererState() {
    static RendererState s;
    return s;
}

}  // namespace detail

namespace {

using namespace detail;

constexpr float portraitAspect = 2.0f / 3.0f;  // width / height of the default window
constexpr float desktopFill = 0.9f;            // share of the desktop height a default window takes

constexpr int regionKeyBits = 14;  // per coordinate: atlases up to 16384 pixels wide

}  // namespace

// Packs atlas and rectangle into 64 bits: atlas + 1 in the top 8, then four values of 14 bits.
// Adding 1 keeps real keys from being 0, which means "no key". A region with a value above 16383
// gets no key and is therefore not noted as opaque or sharp.
std::uint64_t detail::regionKey(int atlas, const SpriteRegion& r) {
    constexpr int most = (1 << regionKeyBits) - 1;
    if (atlas < 0 || atlas > 250 || std::max({r.x, r.y, r.w, r.h}) > most ||
        std::min({r.x, r.y, r.w, r.h}) < 0)
        return 0;
    std::uint64_t key = static_cast<std::uint64_t>(atlas) + 1;
    for (int v : {r.x, r.y, r.w, r.h}) key = (key << regionKeyBits) | static_cast<std::uint64_t>(v);
    return key;
}

namespace {

// Whether every pixel of the region has an alpha that `accept` takes.
bool allAlphas(const Image& image, const SpriteRegion& r, auto accept) {
    // Negative coordinates don't get this far: regionKey answers 0 for them and the caller stops.
    // An empty region counts as failing.
    if (r.w <= 0 || r.h <= 0 || r.x + r.w > image.width || r.y + r.h > image.height) return false;
    // Alpha is the last of a pixel's four bytes: pixel (2, 1) of an image 64 wide has it at (64 +
    // 2) * 4 + 3 = 267.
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
    RendererState& s = rendererState();
    const AtlasIndex& index = Resources::atlases()[atlas].index;
    const auto note = [&](const SpriteRegion& r) {
        const std::uint64_t key = regionKey(atlas, r);
        if (key == 0) return;
        if (allAlphas(image, r, [](std::uint8_t a) { return a == 255; }))
            s.opaqueRegions.insert(key);
        // An opaque region passes this test too and so lands in both sets.
        if (allAlphas(image, r, [](std::uint8_t a) { return a == 255 || a == 0; }))
            s.sharpRegions.insert(key);
    };
    for (const auto& [name, region] : index.sprites) note(region);
    for (const auto& [name, frames] : index.frameLists)
        for (const SpriteRegion& region : frames) note(region);
}

}  // namespace

// Returns null for an unknown atlas or one without a texture. Merely asking marks the atlas as
// drawn, which is what releaseUndrawnTextures goes by.
SDL_Texture* detail::atlasTexture(int atlas) {
    RendererState& s = rendererState();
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
        // Set before loading, so a broken image is read and logged once and not at every draw.
        s.textureTried[atlas] = true;
        auto image = AtlasImages::take(atlases[atlas].imagePath);
        if (!image) {
            Log::write("cannot load atlas image " + atlases[atlas].imagePath.string());
            return nullptr;
        }
        // The surface borrows the image's pixels without copying them, so `image` must outlive it.
        // The texture gets a copy of its own.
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

namespace {

// SDL's video drivers that draw nowhere anyone sees.
constexpr std::array<std::string_view, 2> invisibleDrivers{"offscreen", "dummy"};

// Driver names compare as SDL compares them, without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    // This form of std::equal also compares the lengths. tolower is undefined for negative values,
    // hence the unsigned casts.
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
    // Cuts in whole art pixels, so the scale stays the same. Ten art pixels drawn 100 wide from
    // -25 on a screen of 200 give 10 per art pixel, first = 2 and last = 10: the span becomes 80
    // wide from -5, with half an art pixel still over the edge.
    const float perArtPixel = dstLength / srcLength;
    const int first =
        std::clamp(static_cast<int>(std::floor(-dstStart / perArtPixel)), 0, srcLength);
    const int last = std::clamp(
        static_cast<int>(std::ceil((screenLength - dstStart) / perArtPixel)), 0, srcLength);
    if (first >= last) return false;
    dstStart += static_cast<float>(first) * perArtPixel;
    dstLength = static_cast<float>(last - first) * perArtPixel;
    // In a mirrored span the left edge shows the source's right end, so the two art pixels cut in
    // that example leave source 0 to 8, not 2 to 10.
    srcStart += reversed ? srcLength - last : first;
    srcLength = last - first;
    return true;
}

}  // namespace

// SDL's software renderer scales a sprite that crosses the screen's edge into
// a scratch surface of its whole drawn size first, which for an overlay
// several views wide on a large screen is gigabytes.
bool detail::clipToScreen(SDL_Rect& src, SDL_FRect& dst, bool mirrorX, Vec2 screen) {
    // False means that nothing is visible. The x axis may already be clipped when y fails, so src
    // and dst are of no use then.
    return clipSpan(src.x, src.w, dst.x, dst.w, screen.x, mirrorX) &&
           clipSpan(src.y, src.h, dst.y, dst.h, screen.y, false);
}

// Rounds to the nearest step: 0.5 gives 128. Clamping first keeps values outside [0, 1] from
// leaving the byte's range.
Uint8 detail::toByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

namespace {

// The shared end of both ways to open. On failure the window or surface stays in the state, where
// close finds and frees it.
bool finishOpen(RendererState& s) {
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
    RendererState& s = rendererState();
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
    // SDL reads this hint when a texture is created, so it has to be set before the first upload.
    // Nearest sampling keeps enlarged pixels hard-edged.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A size that isn't positive asks for the default, in proportion to the desktop's height. If
    // the desktop can't be read, the height of 960 gives a width of 640.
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
    // Remembered even when opening in full screen, so that toggleFullscreen has a size to go back
    // to.
    s.windowedWidth = width;
    s.windowedHeight = height;
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    return finishOpen(s);
}

// A driver that draws nowhere is accepted only when the hint names it. The hint is a
// comma-separated list: "x11,dummy" accepts dummy, while a null hint accepts no invisible driver.
bool Renderer::driverShowsWindows(std::string_view driver, const char* requested) {
    if (std::none_of(invisibleDrivers.begin(), invisibleDrivers.end(),
                     [&](std::string_view d) { return sameName(d, driver); }))
        return true;
    std::string_view names = requested ? requested : "";
    while (!names.empty()) {
        // At the last name find returns npos, which min turns into the rest of the text. The min
        // below keeps remove_prefix within the text when no comma follows.
        const std::size_t comma = std::min(names.find(','), names.size());
        if (sameName(names.substr(0, comma), driver)) return true;
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
    return false;
}

// Doesn't start the video subsystem: the software renderer draws into a plain surface. That
// surface is also how isHeadless tells the two modes apart.
bool Renderer::openHeadless(int width, int height) {
    RendererState& s = rendererState();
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
    RendererState& s = rendererState();
    s.picture.clear();
    // Textures belong to the renderer and have to go before it; the surface goes after the
    // renderer that draws into it.
    for (SDL_Texture* t : s.textures) {
        if (t) SDL_DestroyTexture(t);
    }
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.target) SDL_FreeSurface(s.target);
    if (s.window) {
        SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The list keeps its order, so the drawSlot_ of each sprite still matches its place.
    std::vector<SpriteRenderer*> keep = std::move(s.sprites);
    const bool caching = s.cacheStillLayers;
    s = RendererState{};
    s.sprites = std::move(keep);  // displays stay registered; only the device went
    s.cacheStillLayers = caching;
}

// A texture stays as long as it is asked for at least once between two calls. Clearing
// textureTried lets atlasTexture load it again later, while an atlas that failed to load keeps its
// mark and isn't retried.
void Renderer::releaseUndrawnTextures() {
    RendererState& s = rendererState();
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
    const auto& textures = rendererState().textures;
    return static_cast<std::size_t>(
        std::count_if(textures.begin(), textures.end(), [](SDL_Texture* t) { return t; }));
}

bool Renderer::isOpen() { return rendererState().renderer != nullptr; }

bool Renderer::isHeadless() { return rendererState().target != nullptr; }

// The size of the view, which is narrower than the output when the window is wider than
// widestAspect allows.
Vec2 Renderer::screenSize() {
    const RendererState& s = rendererState();
    return {static_cast<float>(s.view.w), static_cast<float>(s.view.h)};
}

void Renderer::refreshScreenSize() {
    RendererState& s = rendererState();
    if (!s.renderer) return;
    SDL_GetRendererOutputSize(s.renderer, &s.outputWidth, &s.outputHeight);
    // A window the window system shrank below its minimum still gets a
    // screen the game can divide by.
    const int w = std::max(s.outputWidth, 1);
    const int h = std::max(s.outputHeight, 1);
    // The view takes the full height and is centred across the width: an output 1000 wide with a
    // limit of 600 leaves 200 on either side.
    const int widest = std::max(static_cast<int>(std::lround(h * widestAspect)), 1);
    s.view.w = std::min(w, widest);
    s.view.h = h;
    s.view.x = (w - s.view.w) / 2;
    s.view.y = 0;
}

Vec2 Renderer::windowToScreen(Vec2 windowPoint) {
    const RendererState& s = rendererState();
    int wx = 0, wy = 0;
    if (s.window) SDL_GetWindowSize(s.window, &wx, &wy);
    // Window points and output pixels differ on high-density displays.
    const float sx = wx > 0 ? static_cast<float>(s.outputWidth) / wx : 1.0f;
    const float sy = wy > 0 ? static_cast<float>(s.outputHeight) / wy : 1.0f;
    // Window y counts down from the top, screen y up from the bottom of the view. A point left of
    // the view gives a negative x, one to the right an x above its width.
    return {windowPoint.x * sx - s.view.x, s.view.y + s.view.h - windowPoint.y * sy};
}

void Renderer::toggleFullscreen() {
    RendererState& s = rendererState();
    if (!s.window) return;
    // SDL's desktop full-screen flag contains this bit, so the test covers both kinds.
    const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
    // Taken before the switch, while the window still has its own size.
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
    RendererState& s = rendererState();
    // The slot is the sprite's index in the list, which lets disable find it without a search.
    // Enabling a sprite twice in a row would list it twice.
    sprite.drawSlot_ = static_cast<std::int32_t>(s.sprites.size());
    s.sprites.push_back(&sprite);
}

void Renderer::disable(SpriteRenderer& sprite) {
    RendererState& s = rendererState();
    if (sprite.drawSlot_ < 0) return;
    // Swap-remove: draw order comes from sorting, not from this set.
    const auto slot = static_cast<size_t>(sprite.drawSlot_);
    s.sprites[slot] = s.sprites.back();
    s.sprites[slot]->drawSlot_ = static_cast<std::int32_t>(slot);
    s.sprites.pop_back();
    // Has to come last: a sprite at the end of the list is its own replacement and was just given
    // its slot again.
    sprite.drawSlot_ = -1;
}

void Renderer::present() {
    // Headless output has no window to show; readPixels fetches it.
    if (rendererState().window) SDL_RenderPresent(rendererState().renderer);
}

// Gives an empty image when no renderer is open. SDL leaves the back buffer undefined after a
// present, so with a window the pixels have to be read before it.
Image Renderer::readPixels() {
    RendererState& s = rendererState();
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

std::size_t Renderer::drawnSprites() { return rendererState().drawn; }

std::size_t Renderer::drawCalls() { return rendererState().drawCalls; }

void Renderer::setStillLayerPictures(bool on) {
    RendererState& s = rendererState();
    s.cacheStillLayers = on;
    // Pictures made so far are dropped at once, not kept until close.
    if (!on) s.picture.clear();
}

std::size_t Renderer::stillLayerBytes() { return rendererState().picture.bytes(); }

}  // namespace engine
