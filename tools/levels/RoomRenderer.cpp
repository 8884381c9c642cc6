/*
 * Paints one version of a room into an RGBA image, cell by cell. The constructor loads the atlases
 * it can read; render then walks the grids from back to front, asks art for each picture to be
 * shown, and copies its pixels through blend with mirroring and quarter turns applied. Where art
 * finds nothing, flatColour supplies a plain block, so a room can be drawn with no atlases at all.
 * The lookups return pointers into atlases_, which stays unchanged once the constructor is done.
 */
#include "levels/RoomRenderer.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Text.hpp"
#include "levels/CellMap.hpp"
#include "levels/ObjectKind.hpp"
#include "levels/RoomSource.hpp"
#include "objects/Coin.hpp"
#include "player/Character.hpp"
#include "rooms/Layers.hpp"
#include "rooms/TileVocabulary.hpp"
#include "rooms/WorldUnits.hpp"

namespace levels {

namespace {

// These numbers index the grids array in render and follow its drawing order, so the two must
// change together.
constexpr int BACK = 0, TILES = 1, ACTIVE = 2;
// The cast drops any fraction, so the lift is a whole number of pixels.
constexpr int COIN_LIFT_PX = int(quorvex::Coin::SPOT_LIFT * quorvex::WorldUnits::PIXELS_PER_UNIT);

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Flat colours, chosen to tell kinds apart at a glance; the kind comes from
// the object's template record.
Rgba flatColour(const quorvex::Tile& t, int layer, int theme) {
    if (layer == BACK) return theme == 2 ? Rgba{70, 48, 40, 255} : Rgba{36, 44, 60, 255};
    const ObjectKind kind(t);
    if (!kind.known() && t.variant == quorvex::Tile::PLAIN_WALL)
        return theme == 2 ? Rgba{150, 96, 70, 255} : Rgba{110, 124, 150, 255};
    if (kind.collected()) return {250, 210, 40, 255};
    // The first match wins, so order matters from here on: an enemy that is also labelled deadly
    // keeps the enemy colour, and a deadly thing on a path gets the darker red instead of the
    // moving-platform colour.
    if (kind.layer() == quorvex::Layers::ENEMIES) return {210, 60, 200, 255};
    if (kind.kills()) return kind.followsPath() ? Rgba{160, 20, 20, 255} : Rgba{220, 40, 40, 255};
    if (kind.beams()) return {255, 140, 0, 255};
    if (kind.oneWay() || (kind.followsPath() && kind.solid())) return {60, 200, 220, 255};
    if (kind.throws()) return {60, 220, 90, 255};
    if (kind.warps()) return {130, 60, 220, 255};
    // Must come before the solid test, because whatever is solidLater is solid too and would
    // otherwise turn grey.
    if (kind.solidLater()) return {140, 90, 40, 255};
    if (kind.solid()) return {90, 90, 90, 255};
    if (t.tileName == quorvex::Character::TEMPLATE) return {40, 120, 255, 255};
    return {120, 120, 90, 200};  // decorations and anything else
}

// Source-over blending on an opaque picture. Pixels outside the image are dropped, so callers may
// draw art that hangs over the room's edge. With alpha 200, a channel of 120 over black becomes
// 120 * 200 / 255 = 94.
void blend(engine::Image& img, int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height || c.a == 0) return;
    std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
    const int a = c.a;
    p[0] = std::uint8_t((c.r * a + p[0] * (255 - a)) / 255);
    p[1] = std::uint8_t((c.g * a + p[1] * (255 - a)) / 255);
    p[2] = std::uint8_t((c.b * a + p[2] * (255 - a)) / 255);
    p[3] = 255;
}

// The decoration's frame list on the shared animation template, by cell name.
// The game chooses it in the decoration component, which has no record to
// read it from; this table stays until that component holds it.
std::string decorationList(const std::string& name) {
    static const std::map<std::string, std::string, std::less<>> lists = {
        {"flickering_light", "lightSprites"},
        {"compartment", "compartmentSprites"},
        {"dragonbot", "dragonbotSprites"},
        {"metroid", "metroidSprites"},
        {"tree", "treeSprites"},
        {"light", "light2Sprites"},
        {"smaller_light", "smallLight2Sprites"},
        {"robot_eyes", "robotEyesSprites"},
    };
    // A name missing from the table serves as the list name itself, after the "SimpleAnim."
    // prefix.
    const auto it = lists.find(name);
    return "SimpleAnim." + (it != lists.end() ? it->second : name);
}

}  // namespace

// A missing art directory leaves atlases_ empty, and an atlas whose picture cannot be loaded is
// skipped, so its sprites fall back to flat colours. Directory order is unspecified, so a name
// should not rely on one atlas being searched before another.
RoomRenderer::RoomRenderer(const std::filesystem::path& assetDir) {
    const auto dir = assetDir / "art";
    if (!std::filesystem::is_directory(dir)) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".atlas") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> errors;
        Atlas atlas{engine::AtlasIndex::parse(text.str(), entry.path().string(), errors), {}};
        auto image = engine::ImageFile::loadPng(dir / atlas.index.image);
        if (!image) continue;
        atlas.image = std::move(*image);
        atlases_.push_back(std::move(atlas));
    }
}

std::optional<RoomRenderer::Found> RoomRenderer::sprite(const std::string& name) const {
    for (const Atlas& a : atlases_)
        if (const auto it = a.index.sprites.find(name); it != a.index.sprites.end())
            return Found{&a, &it->second};
    return std::nullopt;
}

// The index is zero-based and clamped: a negative one gives the first frame and one past the end
// gives the last. Empty lists are passed over, since there is no frame to clamp to.
std::optional<RoomRenderer::Found> RoomRenderer::frame(const std::string& list, int index) const {
    for (const Atlas& a : atlases_)
        if (const auto it = a.index.frameLists.find(list);
            it != a.index.frameLists.end() && !it->second.empty())
            return Found{&a, &it->second[std::clamp<std::size_t>(std::size_t(std::max(index, 0)), 0,
                                                                 it->second.size() - 1)]};
    return std::nullopt;
}

std::optional<RoomRenderer::Found> RoomRenderer::frameNamed(const std::string& list,
                                                            const std::string& name) const {
    // An atlas that has the list but not the named frame does not end the search; the next atlas
    // is tried.
    for (const Atlas& a : atlases_)
        if (const auto it = a.index.frameLists.find(list); it != a.index.frameLists.end())
            for (const auto& r : it->second)
                if (r.name == name) return Found{&a, &r};
    return std::nullopt;
}

// The art the builder would show for a cell: the wall and backdrop lists'
// pieces, or what the object's template shows first.
std::optional<RoomRenderer::Found> RoomRenderer::art(const quorvex::RoomData& room,
                                                     const quorvex::Tile& t, int layer,
                                                     bool flip) const {
    const std::string& n = t.tileName;
    const ObjectKind kind(t);
    // Wall pieces have no template record, so the piece number in the name picks the frame. A
    // recorded object stored with the plain-wall variant goes on to the template art below.
    if (layer == TILES && t.variant == quorvex::Tile::PLAIN_WALL && !kind.known()) {
        // Names count from 1 and frames from 0: "7" gives frame 6, and "tile_small" gives frame 0.
        // An unreadable number becomes -1, which frame clamps to 0.
        const int number = n == "tile_small" ? 1 : engine::parseNumber<int>(n).value_or(0);
        return frame(flip ? "controller.tileFlippedSprites" : "controller.tileSprites", number - 1);
    }
    if (layer == BACK && !kind.known()) {
        // Theme 2 finds its pieces by name, first among the backgrounds and then among the stamps;
        // the other themes go by number.
        if (room.theme == 2) {
            if (auto f = frameNamed(
                    flip ? "controller.background2FlippedSprites" : "controller.background2Sprites",
                    n))
                return f;
            return frameNamed(flip ? "controller.background2StampsFlippedSprites"
                                   : "controller.background2StampsSprites",
                              n);
        }
        // Backdrop pieces are numbered after "back_".
        const std::string_view number = n.size() > 5 ? std::string_view(n).substr(5) : "";
        // "back_3" leaves "3" and so frame 2. The length test above keeps substr from throwing on
        // a name shorter than the prefix.
        return frame(flip ? "controller.backgroundFlippedSprites" : "controller.backgroundSprites",
                     engine::parseNumber<int>(number).value_or(0) - 1);
    }
    // Must precede the record lookup, because a decoration's picture comes from decorationList and
    // not from its template.
    if (t.variant == quorvex::Tile::DECORATION) return frame(decorationList(n), 0);
    if (!kind.known()) return std::nullopt;
    // A single sprite takes precedence over a frame list; the list is used only when the template
    // names no sprite.
    if (!kind.def()->sprite.empty()) return sprite(std::string(kind.def()->sprite));
    return frame(std::string(kind.def()->frameList), 0);
}

engine::Image RoomRenderer::render(const quorvex::RoomData& room, bool hard, bool mirrored) const {
    engine::Image img;
    img.width = ROOM_W * TILE_PX;
    img.height = ROOM_H * TILE_PX;
    img.rgba.assign(std::size_t(img.width) * img.height * 4, 0);
    // Starts from opaque black, so cells with nothing in them show as black and not as
    // transparent.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i + 3] = 255;
    const quorvex::TileGrid* grids[] = {&room.bGrid, &room.tGrid, &room.aGrid};
    // Back to front: backdrop, tile layer, active layer, coins on top.
    for (int pass = 0; pass < 4; ++pass) {
        // Passes 2 and 3 both read the active grid. Pass 3 takes only the coins that pass 2 left
        // out, which puts them above their neighbours.
        const int layer = std::min(pass, ACTIVE);
        for (int y = 0; y < ROOM_H; ++y)
            for (int x = 0; x < ROOM_W; ++x) {
                const quorvex::Tile* t = grids[layer]->at(x, y);
                // The door's own picture covers these cells; without the skip they would be
                // painted as blocks over it.
                if (!t || t->tileName == quorvex::TileVocabulary::DOOR_COLLIDER) continue;
                if (!CellMap::present(*t, hard, layer == TILES)) continue;
                if ((pass == 3) != ObjectKind(*t).collected()) continue;
                // Two mirrorings cancel out: a flipped piece in a mirrored room is drawn
                // unflipped.
                const bool m = t->flippedX != mirrored;
                const int cx = (mirrored ? ROOM_W - 1 - x : x) * TILE_PX, cy = y * TILE_PX;
                const auto found = art(room, *t, layer, m);
                if (!found || found->region->w == 0) {
                    const Rgba c = flatColour(*t, layer, room.theme);
                    // The inset leaves a border through which the tile layer stays visible around
                    // an active object.
                    const int inset = (layer == ACTIVE && t->variant != 0) ? 3 : 0;
                    for (int py = inset; py < TILE_PX - inset; ++py)
                        for (int px = inset; px < TILE_PX - inset; ++px)
                            blend(img, cx + px, cy + py, c);
                    continue;
                }
                const auto& r = *found->region;
                const engine::Image& src = found->atlas->image;
                // Wall and backdrop pieces come pre-mirrored from their lists;
                // other objects are mirrored here. Quarter turns rotate the
                // picture in its own box, which is exact for one-cell art.
                const bool mirrorHere =
                    m && !(layer == BACK || t->variant == quorvex::Tile::PLAIN_WALL);
                // Brings negative angles into range before dividing: -90 becomes 270 and so three
                // turns. Anything between quarter turns is rounded down.
                const int turns = ((t->rotation % 360) + 360) % 360 / 90;
                // The builder puts the pivot on the cell's top-left corner, or
                // one tile further right for mirrored pieces (whose pivot is
                // mirrored too). Objects whose pictures are centred on their
                // pivot settle on the cell's centre (a coin a little above).
                int left = !m           ? cx - int(r.pivotX)
                           : mirrorHere ? cx + TILE_PX - r.w + int(r.pivotX)
                                        : cx + TILE_PX - int(r.pivotX);
                int top = cy - int(r.pivotY);
                // Only a pivot at the exact middle of both sides counts as centred; other pictures
                // keep the corner placement worked out above.
                if (r.pivotX * 2 == float(r.w) && r.pivotY * 2 == float(r.h)) {
                    // An odd number of turns swaps the sides: a 24 by 8 picture then covers 8 by
                    // 24, and centring must use the swapped sizes.
                    const bool across = turns % 2 == 1;
                    const int lift = t->tileName == quorvex::Coin::TEMPLATE ? COIN_LIFT_PX : 0;
                    left = cx + (TILE_PX - (across ? r.h : r.w)) / 2;
                    top = cy + (TILE_PX - (across ? r.w : r.h)) / 2 - lift;
                }
                for (int sy = 0; sy < r.h; ++sy)
                    for (int sx = 0; sx < r.w; ++sx) {
                        const std::uint8_t* p =
                            &src.rgba[(std::size_t(r.y + sy) * src.width + (r.x + sx)) * 4];
                        // Mirroring comes before turning; in the other order, a picture with an
                        // odd number of turns would come out upside down.
                        int u = mirrorHere ? r.w - 1 - sx : sx, v = sy, w = r.w, h = r.h;
                        for (int k = 0; k < turns;
                             ++k) {  // one step: -90 degrees on screen (y down)
                            // Each step is a clockwise quarter turn within the current box. In a
                            // 16 by 8 picture, pixel (0,0) goes to (7,0) of an 8 by 16 box, which
                            // is why w and h are swapped before the next step.
                            const int nu = h - 1 - v, nv = u;
                            u = nu, v = nv;
                            std::swap(w, h);
                        }
                        blend(img, left + u, top + v, {p[0], p[1], p[2], p[3]});
                    }
            }
    }
    return img;
}

}  // namespace levels
