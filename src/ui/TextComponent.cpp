/*
 * Draws numbers and short strings as rows of child objects, one sprite for each character.
 * setValue and setStringValue both clear the old glyphs, create new ones through createGlyph and
 * then place them; numbers use a fixed pitch and this component's own sprites, strings use
 * measured widths and the shared sheet. Colour and sorting are read when a glyph is created, so
 * they must be set before the text.
 */
#include "ui/TextComponent.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/Persistent.hpp"
#include "rooms/WorldUnits.hpp"
#include "ui/Utf8.hpp"

namespace quorvex {

namespace {
using engine::GameObject;

constexpr std::int32_t REGULAR_WIDTH = 6;  // pixels, every character not listed below
struct Width {
    char32_t c;
    std::int32_t size;
};
constexpr Width narrowAndWide[] = {
    {U',', 2}, {U'.', 2}, {U'1', 3}, {U'I', 5}, {U'L', 5}, {U'M', 8}, {U'W', 8},
};
constexpr std::u32string_view currencySigns = U"$£¥€";
constexpr float GLYPH_GAP = 1;  // pixels between two characters of a string

std::int32_t widthOf(char32_t c) {
    for (const Width& w : narrowAndWide) {
        if (w.c == c) return w.size;
    }
    return REGULAR_WIDTH;
}

// An index beyond the list gives a null sprite instead of reading past its end.
const engine::Sprite* entry(const engine::FrameList& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}
}  // namespace

// The persistent object holds the shared sheet: 42 sprites in the order of
// `characters`.
const engine::FrameList& TextComponent::glyphSheet() {
    if (const Persistent* persistent = Persistent::instance.get()) return persistent->numberSprites;
    return engine::Resources::frameList(GLYPH_SHEET);
}

void TextComponent::setIndexes() {
    if (!indexes.empty()) return;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // For example, A gets index 10 and the regular width 6, while M gets index 22 and width 8.
        indexes[characters[i]] = {static_cast<std::int32_t>(i), widthOf(characters[i])};
    }
}

void TextComponent::clear() {
    for (const auto& glyph : digits) {
        GameObject* g = glyph.get();
        // Spaces leave empty references in the list, and a glyph may already be gone.
        if (!g) continue;
        // Hides the old glyph at once, whenever the world gets round to removing the object.
        if (auto* display = g->get<engine::SpriteRenderer>()) display->setEnabled(false);
        engine::World::instance().destroy(*g);
    }
    digits.clear();
}

GameObject* TextComponent::createGlyph(const engine::Sprite* sprite) {
    // A failed lookup leaves the pointer null, so the next glyph tries again.
    if (!glyphTemplate) glyphTemplate = engine::Templates::find(GLYPH_TEMPLATE);
    if (!glyphTemplate) {
        engine::Log::write("missing template " + std::string(GLYPH_TEMPLATE));
        return nullptr;
    }
    GameObject& glyph = glyphTemplate->instantiate({}, &gameObject());
    digits.emplace_back(&glyph);
    if (auto* display = glyph.get<engine::SpriteRenderer>()) {
        display->setSprite(sprite);
        display->setEnabled(true);
        display->setColor(color);
        if (const auto* own = gameObject().get<engine::SpriteRenderer>()) {
            display->setSortingLayer(own->sortingLayer());
            display->setSortingOrder(own->sortingOrder());
        }
    }
    return &glyph;
}

void TextComponent::setValue(std::int32_t v) {
    value = v;
    clear();
    // A negative number is stored but shows nothing.
    if (v < 0) return;
    // Least significant digit first.
    do {
        createGlyph(entry(numberSprites, static_cast<std::size_t>(v % 10)));
        v /= 10;
    } while (v > 0);

    const auto n = static_cast<float>(digits.size());
    // The first entry is the last digit, so it gets the rightmost place and the others step left.
    // For 407 at pitch 20 the centred positions are 20 for the 7, 0 for the 0 and -20 for the 4;
    // with LEFT they are 40, 20 and 0.
    const float offset = labelSize * (n - 1) * (align == LEFT ? 1.0f : 0.5f);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (GameObject* g = digits[i].get()) {
            g->setLocalPosition(
                {WorldUnits::pixels(offset - labelSize * static_cast<float>(i)), 0, 0});
        }
    }
}

void TextComponent::setStringValue(std::string_view v) {
    setIndexes();
    stringValue = v;
    clear();
    totalSize = 0;
    const std::u32string text = decodeUtf8(v);
    // Measures the string first, because centring needs the total. The advances must match those
    // of the placing loop below; characters missing from the sheet, such as lower-case letters,
    // take no room in either.
    for (char32_t c : text) {
        if (c == U' ') {
            totalSize += SPACE_WIDTH;
        } else if (const auto it = indexes.find(c); it != indexes.end()) {
            totalSize += static_cast<float>(it->second.size) + GLYPH_GAP;
        }
    }

    const engine::FrameList& sheet = glyphSheet();
    // "1 M" measures 4 + 6 + 9 = 19, so when centred it starts at -9.5, and the M lands at 0.5.
    float x = align == LEFT ? LEFT_START : -totalSize * 0.5f;
    for (char32_t c : text) {
        if (c == U' ') {
            digits.emplace_back();
            x += SPACE_WIDTH;
            continue;
        }
        const auto it = indexes.find(c);
        if (it == indexes.end()) continue;
        const InfoChar info = it->second;
        if (GameObject* g = createGlyph(entry(sheet, static_cast<std::size_t>(info.index)))) {
            const float dy = currencySigns.find(c) != std::u32string_view::npos ? CURRENCY_LIFT : 0;
            g->setLocalPosition({WorldUnits::pixels(x), WorldUnits::pixels(dy), 0});
        }
        x += static_cast<float>(info.size) + GLYPH_GAP;
    }
}

// Counts the stored string and not the glyphs, so spaces and characters that are not drawn are
// included.
std::int32_t TextComponent::getLength() const { return utf16Length(decodeUtf8(stringValue)); }

void TextComponent::setVisible(bool visible) {
    // Reaches only the glyphs that exist now; a later setValue or setStringValue replaces them
    // with new ones.
    for (const auto& glyph : digits) {
        if (GameObject* g = glyph.get()) g->setActive(visible);
    }
}

void TextComponent::setScale(float s) {
    for (const auto& glyph : digits) {
        GameObject* g = glyph.get();
        if (!g) continue;
        const float z = g->localScale().z;
        gameObject().setLocalScale({s, s, z});
        g->setLocalScale({s, s, z});
    }
}

void TextComponent::setScale2(float f) {
    gameObject().setLocalScale({f, f, gameObject().localScale().z});
}

}  // namespace quorvex
