/*
 * Gathers drawn frames by name into groups and turns each group into one packed image plus an
 * index of rectangles and pivots. Groups are filled first; packing then works on the finished
 * maps, holding pointers to their images rather than copies. Sorted maps and a stable sort keep
 * the order of the output fixed. Duplicate names are refused both within a group, as frames are
 * added, and across groups, before a file is written.
 */
#include "artgen/AtlasBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace artgen {

Frame mirrored(const Frame& f) {
    // The pivot is a distance from the left edge, not a pixel index, so no 1 is subtracted: in a
    // 16-pixel image pivot 3 becomes 13.
    return {f.image.mirroredX(), static_cast<float>(f.image.width()) - f.pivotX, f.pivotY, f.name};
}

std::vector<Frame> mirrored(const std::vector<Frame>& frames) {
    std::vector<Frame> out;
    out.reserve(frames.size());
    for (const auto& f : frames) out.push_back(mirrored(f));
    return out;
}

void AtlasGroup::sprite(const std::string& name, Frame frame) {
    if (!sprites_.emplace(name, std::move(frame)).second)
        throw std::runtime_error("sprite " + name + " drawn twice");
}

void AtlasGroup::frames(const std::string& list, std::vector<Frame> frames) {
    if (frames.empty()) throw std::runtime_error("frame list " + list + " is empty");
    if (!lists_.emplace(list, std::move(frames)).second)
        throw std::runtime_error("frame list " + list + " drawn twice");
}

namespace {

// The hash only picks a bucket; slotOf() compares the pictures themselves, so a collision costs
// time but never merges two different images.
size_t hashImage(const Image& img) {
    size_t h = std::hash<int>{}(img.width() * 65537 + img.height());
    for (const auto& p : img.pixels()) {
        const std::uint32_t v = (p.r << 24) | (p.g << 16) | (p.b << 8) | p.a;
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    }
    return h;
}

struct Placement {
    const Image* image;
    int x = 0, y = 0;
};

// Shelf packing, tallest first: simple, deterministic and dense enough for
// sprites of a few sizes.
int shelfPack(std::vector<Placement>& items, int width) {
    // An item with its padding must be no wider than width, since a new shelf is started without a
    // second check. With width 64 and three 31 by 31 pictures, each takes 32: they land at (0, 0),
    // (32, 0) and (0, 32), and the height returned is 64.
    int x = 0, y = 0, shelf = 0;
    for (auto& it : items) {
        const int w = it.image->width() + AtlasGroup::kPadding;
        const int h = it.image->height() + AtlasGroup::kPadding;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        it.x = x;
        it.y = y;
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

}  // namespace

AtlasGroup::Packed AtlasGroup::pack() const {
    // Distinct pictures, in first-seen order so that output is reproducible.
    std::vector<Placement> items;
    std::unordered_map<size_t, std::vector<size_t>> byHash;
    // Returns the picture's index in items, adding it if no equal one is there, or -1 for an empty
    // image, which takes no room in the atlas.
    auto slotOf = [&](const Image& img) -> int {
        if (img.empty()) return -1;
        auto& bucket = byHash[hashImage(img)];
        for (size_t i : bucket)
            if (*items[i].image == img) return static_cast<int>(i);
        bucket.push_back(items.size());
        items.push_back({&img});
        return static_cast<int>(items.size() - 1);
    };
    std::map<std::string, int> spriteSlot;
    std::map<std::string, std::vector<int>> listSlots;
    long area = 0;
    for (const auto& [name, f] : sprites_) spriteSlot[name] = slotOf(f.image);
    for (const auto& [name, frames] : lists_)
        for (const auto& f : frames) listSlots[name].push_back(slotOf(f.image));
    int widest = 1;
    for (const auto& it : items) {
        area += static_cast<long>(it.image->width() + kPadding) * (it.image->height() + kPadding);
        widest = std::max(widest, it.image->width() + kPadding);
    }

    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return items[a].image->height() > items[b].image->height();
    });
    std::vector<Placement> sorted;
    for (size_t i : order) sorted.push_back(items[i]);

    // The square must hold the area with a quarter to spare: an area of 10000 asks for 12500, so
    // 64 grows to 128, whose square is 16384.
    int width = 64;
    while (width < widest || static_cast<long>(width) * width < area * 5 / 4) width *= 2;
    int height = shelfPack(sorted, width);
    while (height > width && width < kMaxAtlasSize) {
        width *= 2;
        height = shelfPack(sorted, width);
    }
    if (width > kMaxAtlasSize || height > kMaxAtlasSize)
        throw std::runtime_error("atlas " + name_ + " does not fit " +
                                 std::to_string(kMaxAtlasSize) + " pixels; split the group");
    // Slots count in first-seen order, so the coordinates found in height order are copied back
    // before region() reads them.
    for (size_t k = 0; k < order.size(); ++k) items[order[k]] = sorted[k];

    // A group without a single pixel still gets an image 64 wide and 1 high.
    Packed out{Image(width, std::max(height, 1)), {}};
    out.index.image = name_ + ".png";
    for (const auto& it : items) out.image.blit(*it.image, it.x, it.y);
    // Frames that share a picture share its rectangle but keep their own pivot and name.
    auto region = [&](const Frame& f, int slot) {
        engine::SpriteRegion r;
        if (slot >= 0) {
            r.x = items[slot].x;
            r.y = items[slot].y;
            r.w = f.image.width();
            r.h = f.image.height();
        }
        r.pivotX = f.pivotX;
        r.pivotY = f.pivotY;
        r.name = f.name;
        return r;
    };
    for (const auto& [name, f] : sprites_) out.index.sprites[name] = region(f, spriteSlot[name]);
    for (const auto& [name, frames] : lists_) {
        auto& regions = out.index.frameLists[name];
        for (size_t i = 0; i < frames.size(); ++i)
            regions.push_back(region(frames[i], listSlots[name][i]));
    }
    return out;
}

AtlasGroup& AtlasBuilder::group(const std::string& name) {
    // Map entries don't move, so a returned reference stays valid while further groups are added.
    return groups_.try_emplace(name, name).first->second;
}

std::string AtlasBuilder::frameListsText() const {
    std::map<std::string, size_t> counts;
    // Two lists of one name would overwrite each other's count here; write() refuses them before
    // it calls this.
    for (const auto& [g, group] : groups_)
        for (const auto& [name, frames] : group.frameLists()) counts[name] = frames.size();
    std::string text;
    for (const auto& [name, n] : counts) text += name + " " + std::to_string(n) + "\n";
    return text;
}

void AtlasBuilder::write(const std::filesystem::path& dir) const {
    // Sprites and frame lists are checked apart, so a sprite may bear the name of a list.
    std::set<std::string> spriteNames, listNames;
    for (const auto& [g, group] : groups_) {
        for (const auto& [name, f] : group.sprites())
            if (!spriteNames.insert(name).second)
                throw std::runtime_error("sprite " + name + " in two groups");
        for (const auto& [name, f] : group.frameLists())
            if (!listNames.insert(name).second)
                throw std::runtime_error("frame list " + name + " in two groups");
    }
    std::filesystem::create_directories(dir);
    for (const auto& [g, group] : groups_) {
        const auto packed = group.pack();
        writePng(dir / (g + ".png"), packed.image);
        std::ofstream index(dir / (g + ".atlas"), std::ios::binary);
        index << packed.index.serialize();
        if (!index) throw std::runtime_error("cannot write " + (dir / (g + ".atlas")).string());
    }
    std::ofstream lists(dir / "frame-lists.txt", std::ios::binary);
    lists << frameListsText();
    if (!lists) throw std::runtime_error("cannot write frame-lists.txt");
}

}  // namespace artgen
