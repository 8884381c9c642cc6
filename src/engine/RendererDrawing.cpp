#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/GameObject.hpp"
#include "engine/Renderer.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/detail/RendererState.hpp"

namespace engine {

namespace {

using namespace detail;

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
    Vec2 shift = rendererState().softwareRenderer ? Vec2{0, 0} : middleShift(screen);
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
    if (rendererState().softwareRenderer) {
        // The software renderer cuts the rectangle down to whole pixels, after
        // moving it into the viewport.
        const SDL_Rect& v = rendererState().view;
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
    RendererState& s = rendererState();
    SDL_SetRenderDrawColor(s.renderer, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
    SDL_RenderFillRect(s.renderer, nullptr);
}

void drawItem(const DrawItem& item, const Frame& f) {
    RendererState& s = rendererState();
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
    return sr.color().a >= 1 && rendererState().sharpRegions.count(
                                    regionKey(sr.sprite()->atlas, sr.sprite()->region)) != 0;
}

// Sums up the still displays of `run` and what decides their pixels; no
// still display counted when a picture would not give the same pixels: one
// that is not sharp (unless `first`), or another display that would move
// from under a still one onto the picture.
void sign(Run& run, bool first, const Frame& f) {
    const RendererState& s = rendererState();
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
    RendererState& s = rendererState();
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
    RendererState& s = rendererState();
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
    RendererState& s = rendererState();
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
    RendererState& s = rendererState();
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
    RendererState& s = rendererState();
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
    RendererState& s = rendererState();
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
    RendererState& s = rendererState();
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

}  // namespace engine
