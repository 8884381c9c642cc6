#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Resources.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "game/NumberDisplay.hpp"

namespace quorvex {

// Numbers and short upper-case texts drawn with sprites: every character is a
// child "glyph" object with one sprite. setValue lays out a non-negative
// integer at a fixed pitch with this component's own digits; setStringValue
// lays out a string proportionally with the shared glyph sheet. The object's
// own sprite display, if any, gives the glyphs their sorting layer and order.
// All layout is in reference-screen pixels.
class TextComponent : public NumberDisplay {
public:
    enum ALIGN { CENTER = 0, LEFT = 1 };

    struct InfoChar {
        std::int32_t index = 0;  // position in `characters` = sprite index in the sheet
        std::int32_t size = 0;   // ink width, pixels
    };

    // The template every glyph is made from: an object with a sprite display.
    static constexpr std::string_view GLYPH_TEMPLATE = "glyph";
    // Frame list of the shared sheet, used while there is no persistent object.
    static constexpr std::string_view GLYPH_SHEET = "persistent.numberSprites";
    // The sheet's characters in sprite order; there are no lower-case letters.
    static constexpr std::u32string_view characters = U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,£$€¥";
    static constexpr float SPACE_WIDTH = 6;    // pixels a space advances
    static constexpr float LEFT_START = 3;     // pixels from the origin to the first LEFT glyph
    static constexpr float CURRENCY_LIFT = 1;  // pixels the currency signs sit higher

    // The ten digit sprites of setValue, index = digit.
    engine::FrameList numberSprites;
    // The glyphs shown, in creation order; a space leaves an empty entry.
    std::vector<engine::Ref<engine::GameObject>> digits;
    // Null until the first glyph looks up the registered template.
    const engine::ObjectTemplate* glyphTemplate = nullptr;
    ALIGN align = CENTER;
    float labelSize = 20;  // pixels between digits in setValue
    engine::Color color{1, 1, 1, 1};
    std::map<char32_t, InfoChar> indexes;

    void setValue(std::int32_t v) override;
    std::int32_t getValue() const override { return value; }
    // v is UTF-8.
    void setStringValue(std::string_view v);
    const std::string& getStringValue() const { return stringValue; }
    // UTF-16 length of the string value, every character counted.
    std::int32_t getLength() const;
    float getTotalSize() const { return totalSize; }

    void setVisible(bool visible) override;
    // Glyphs and this object both take scale s, so glyphs appear at s * s.
    void setScale(float s) override;
    void setScale2(float f);
    void setIndexes();

private:
    void clear();
    engine::GameObject* createGlyph(const engine::Sprite* sprite);
    static const engine::FrameList& glyphSheet();

    std::int32_t value = 0;
    std::string stringValue;
    float totalSize = 0;  // pixels, of the last string laid out
};

}  // namespace quorvex
