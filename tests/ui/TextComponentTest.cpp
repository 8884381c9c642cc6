// Sprite text on real scene objects: fixed-pitch numbers, proportional
// strings from the shared sheet (UTF-8 in), spaces, visibility and scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "engine/World.hpp"
#include "game/Persistent.hpp"
#include "ui/Templates.hpp"
#include "ui/TextComponent.hpp"

namespace {

using engine::GameObject;
using quorvex::TextComponent;

constexpr float ppu = 64;  // reference-screen pixels per world unit

// What one shown glyph looks like, positions in pixels.
struct Shown {
    std::string sprite;
    float x, y;
    // Compares floats exactly. That works for the whole and half pixel positions used here,
    // because dividing by 64 and multiplying back loses nothing in binary.
    friend bool operator==(const Shown&, const Shown&) = default;
};
// Lets a failed comparison print glyphs in readable form; it has to be in the namespace of Shown
// for the test library to find it.
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << s.sprite << "@(" << s.x << "," << s.y << ")";
}

struct TextFixture : ::testing::Test {
    engine::World& world = engine::World::instance();
    // Owns the sprites; both frame lists only point into this vector, so it must not grow once
    // they are filled.
    std::vector<engine::Sprite> sprites;
    engine::FrameList sheet;  // one sprite per character, named after it
    engine::FrameList digitSet;

    void SetUp() override {
        // The world and the templates are shared by the whole process, so leftovers of an earlier
        // test go first.
        world.clear();
        engine::Templates::clear();
        quorvex::registerUiTemplates();
        const char* names[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A",
                               "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
                               "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
                               "X", "Y", "Z", ".", ",", "£", "$", "€", "¥"};
        auto named = [](std::string name) {
            engine::Sprite sprite;
            sprite.atlas = 0;
            sprite.name = std::move(name);
            return sprite;
        };
        for (const char* n : names) sprites.push_back(named(n));
        for (int d = 0; d < 10; ++d) sprites.push_back(named("digit" + std::to_string(d)));
        // Addresses are taken only after the last push_back, since growth would move the sprites.
        // Entries 0 to 41 are the 42 characters and 42 to 51 the ten digits.
        for (std::size_t i = 0; i < 42; ++i) sheet.push_back(&sprites[i]);
        for (std::size_t i = 42; i < 52; ++i) digitSet.push_back(&sprites[i]);
        // The persistent object holds the shared sheet.
        auto& persistent = world.create("persistent").add<quorvex::Persistent>();
        persistent.numberSprites = sheet;
        // Strings find the shared sheet through this instance; with it empty they fall back to the
        // sheet from the art.
        quorvex::Persistent::instance.reset(&persistent);
    }
    void TearDown() override { world.clear(); }

    TextComponent& makeText(TextComponent::ALIGN align = TextComponent::CENTER) {
        GameObject& o = world.create("text");
        // The text's own display is where its glyphs take their sorting layer and order from.
        o.add<engine::SpriteRenderer>();
        auto& text = o.add<TextComponent>();
        text.numberSprites = digitSet;
        text.align = align;
        return text;
    }

    // Reads the glyphs in the order of digits and skips empty entries, such as those of spaces. A
    // glyph without a sprite is listed as "-" so that it still counts.
    static std::vector<Shown> shown(const TextComponent& text) {
        std::vector<Shown> out;
        for (const auto& d : text.digits) {
            if (!d) continue;
            const auto* display = d->get<engine::SpriteRenderer>();
            const engine::Vec3 p = d->localPosition();
            out.push_back({display && display->sprite() ? display->sprite()->name : "-", p.x * ppu,
                           p.y * ppu});
        }
        return out;
    }
};

TEST_F(TextFixture, NumbersLayOutAtFixedPitchLeastSignificantFirst) {
    struct Case {
        const char* what;
        int value;
        TextComponent::ALIGN align;
        // The distance between digits, in pixels.
        float labelSize;
        std::vector<Shown> want;
    };
    // Digit i, counted from the units, sits at (n - 1 - i) times the pitch when left-aligned;
    // centring shifts the row by half its width. For 1000 at pitch 20 that is 60, 40, 20, 0 on the
    // left and 30, 10, -10, -30 centred. A negative value shows nothing but is still returned by
    // getValue().
    const Case cases[] = {
        {"zero is one digit", 0, TextComponent::CENTER, 20, {{"digit0", 0, 0}}},
        {"negative shows nothing", -5, TextComponent::CENTER, 20, {}},
        {"centred thousand",
         1000,
         TextComponent::CENTER,
         20,
         {{"digit0", 30, 0}, {"digit0", 10, 0}, {"digit0", -10, 0}, {"digit1", -30, 0}}},
        {"left thousand grows right",
         1000,
         TextComponent::LEFT,
         20,
         {{"digit0", 60, 0}, {"digit0", 40, 0}, {"digit0", 20, 0}, {"digit1", 0, 0}}},
        {"own pitch", 47, TextComponent::CENTER, 30, {{"digit7", 15, 0}, {"digit4", -15, 0}}},
        {"largest value",
         2147483647,
         TextComponent::LEFT,
         1,
         {{"digit7", 9, 0},
          {"digit4", 8, 0},
          {"digit6", 7, 0},
          {"digit3", 6, 0},
          {"digit8", 5, 0},
          {"digit4", 4, 0},
          {"digit7", 3, 0},
          {"digit4", 2, 0},
          {"digit1", 1, 0},
          {"digit2", 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextComponent& text = makeText(c.align);
        text.labelSize = c.labelSize;
        text.setValue(c.value);
        EXPECT_EQ(text.getValue(), c.value);
        EXPECT_EQ(shown(text), c.want);
    }
}

TEST_F(TextFixture, StringsLayOutProportionallyFromTheSharedSheet) {
    struct Case {
        const char* what;
        const char* text;
        TextComponent::ALIGN align;
        // The sum of the advances in pixels, without the three-pixel start of left-aligned text.
        float totalSize;
        // Counted in UTF-16 units, whether or not a character has a glyph.
        int length;
        std::vector<Shown> want;
    };
    // Each glyph starts where the advances before it end. Centred text begins at minus half the
    // total: "1." is 4 + 3 = 7 wide, so it starts at -3.5 and the stop at 0.5. Left-aligned "A B"
    // starts at 3, and B follows at 3 + 7 + 6 = 16. The malformed case is written as two literals
    // because \xFF followed directly by 1 would be read as one longer hex escape.
    const Case cases[] = {
        {"empty", "", TextComponent::CENTER, 0, 0, {}},
        {"lower case is skipped without advance",
         "a1",
         TextComponent::CENTER,
         4,
         2,
         {{"1", -2, 0}}},
        {"one and full stop, centred",
         "1.",
         TextComponent::CENTER,
         7,
         2,
         {{"1", -3.5f, 0}, {".", 0.5f, 0}}},
        {"left starts three pixels in",
         "1.",
         TextComponent::LEFT,
         7,
         2,
         {{"1", 3, 0}, {".", 7, 0}}},
        {"narrow and wide letters",
         "MILWA,",
         TextComponent::LEFT,
         9 + 6 + 6 + 9 + 7 + 3,
         6,
         {{"M", 3, 0}, {"I", 12, 0}, {"L", 18, 0}, {"W", 24, 0}, {"A", 33, 0}, {",", 40, 0}}},
        {"currency signs sit one pixel higher",
         "£€¥$5",
         TextComponent::LEFT,
         35,
         5,
         {{"£", 3, 1}, {"€", 10, 1}, {"¥", 17, 1}, {"$", 24, 1}, {"5", 31, 0}}},
        {"a space advances six", "A B", TextComponent::LEFT, 20, 3, {{"A", 3, 0}, {"B", 16, 0}}},
        {"malformed bytes are skipped but counted",
         "\xFF"
         "1\xE2\x82",
         TextComponent::LEFT,
         4,
         4,
         {{"1", 3, 0}}},
        {"a character beyond the BMP is two UTF-16 units",
         "\xF0\x9F\x98\x80Z",
         TextComponent::LEFT,
         7,
         3,
         {{"Z", 3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextComponent& text = makeText(c.align);
        text.setStringValue(c.text);
        EXPECT_EQ(text.getStringValue(), c.text);
        EXPECT_FLOAT_EQ(text.getTotalSize(), c.totalSize);
        EXPECT_EQ(text.getLength(), c.length);
        EXPECT_EQ(shown(text), c.want);
    }
}

// Layer and order come from the text's own display, but the tint comes from the color field of the
// text. The number laid out first is replaced, so the two glyphs checked are those of the string.
TEST_F(TextFixture, GlyphsTakeTheTintAndSortingOfTheOwnDisplay) {
    TextComponent& text = makeText();
    auto* own = text.gameObject().get<engine::SpriteRenderer>();
    own->setSortingLayer(4);
    own->setSortingOrder(12);
    text.color = {1, 0.5f, 0, 0.25f};
    text.setValue(35);
    text.setStringValue("$9");
    ASSERT_EQ(text.digits.size(), 2u);
    for (const auto& d : text.digits) {
        const auto* display = d->get<engine::SpriteRenderer>();
        EXPECT_EQ(d->parent(), &text.gameObject());
        EXPECT_TRUE(display->enabled());
        EXPECT_EQ(display->color(), text.color);
        EXPECT_EQ(display->sortingLayer(), 4);
        EXPECT_EQ(display->sortingOrder(), 12);
    }
}

TEST_F(TextFixture, EachLayoutReplacesTheGlyphsBeforeIt) {
    TextComponent& text = makeText();
    text.setValue(1000);
    // A copy, because the next layout refills digits and the old glyphs could not be reached any
    // more.
    std::vector<engine::Ref<GameObject>> old = text.digits;
    text.setStringValue("OK");
    for (const auto& g : old) {
        ASSERT_TRUE(g);  // destruction waits for the end of the frame...
        EXPECT_FALSE(g->get<engine::SpriteRenderer>()->enabled());  // ...but they stop showing now
    }
    world.flushDestroyed();
    for (const auto& g : old) EXPECT_FALSE(g);
    // Only O and K remain; the four glyphs of 1000 have left the parent as well.
    EXPECT_EQ(text.gameObject().children().size(), 2u);
}

// Four spaces and two letters make six entries, four of them empty. Showing, hiding, scaling and a
// new layout all walk that list and must pass over the empty ones.
TEST_F(TextFixture, EmptyEntriesOfSpacesAreSkippedByLaterCalls) {
    TextComponent& text = makeText(TextComponent::LEFT);
    text.setStringValue(" A  B ");
    ASSERT_EQ(text.digits.size(), 6u);
    EXPECT_EQ(shown(text).size(), 2u);

    text.setVisible(false);
    for (GameObject* g : text.gameObject().children()) EXPECT_FALSE(g->activeSelf());
    text.setVisible(true);
    for (GameObject* g : text.gameObject().children()) EXPECT_TRUE(g->activeSelf());
    text.setScale(2);
    for (const Shown& s : shown(text)) EXPECT_TRUE(s.sprite == "A" || s.sprite == "B");

    text.setStringValue("C");
    // Replaced glyphs stay children until the flush, so the count of 1 holds only after it.
    world.flushDestroyed();
    EXPECT_EQ(shown(text), (std::vector<Shown>{{"C", 3, 0}}));
    EXPECT_EQ(text.gameObject().children().size(), 1u);
}

// setScale puts the factor on the text object and on each glyph, so a glyph ends at 1.2 * 1.2 =
// 1.44. Only x and y change: a glyph's z of 3 is kept. Without glyphs even the text object keeps
// its scale.
TEST_F(TextFixture, ScaleAppliesTwiceThroughTheParentAndScale2Once) {
    TextComponent& text = makeText();
    text.setScale(1.2f);  // no glyphs yet: nothing changes
    EXPECT_EQ(text.gameObject().localScale(), (engine::Vec3{1, 1, 1}));

    text.setValue(42);
    text.digits[0]->setLocalScale({1, 1, 3});
    text.setScale(1.2f);
    for (const auto& d : text.digits) {
        EXPECT_NEAR(d->lossyScale().x, 1.44f, 1e-5f);
        EXPECT_NEAR(d->lossyScale().y, 1.44f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(text.digits[0]->localScale().z, 3);

    text.setValue(42);  // fresh glyphs at template scale
    // Nothing of the earlier 1.2 may remain: a text object still at 1.2 with glyphs at 1.5 would
    // give 1.8.
    text.setScale2(1.5f);
    for (const auto& d : text.digits) EXPECT_NEAR(d->lossyScale().x, 1.5f, 1e-5f);
}

TEST_F(TextFixture, WithoutTheGlyphTemplateNothingIsShownAndTheLogSaysWhy) {
    // Undoes the registration made in SetUp, so neither layout can create a glyph; both must leave
    // digits empty and report the missing template.
    engine::Templates::clear();
    engine::Log::setEcho(false);
    engine::Log::Capture log;
    TextComponent& text = makeText();
    text.setStringValue("A B");
    text.setValue(12);
    EXPECT_TRUE(text.digits.empty());
    EXPECT_TRUE(log.contains("missing template glyph"));
}

TEST_F(TextFixture, TheDefaultSheetIsTheArtsGlyphSheet) {
    // The root has to be set before the sheet is asked for, as the art is looked up below it.
    engine::Resources::setRoot(QUORVEX_ASSET_DIR);
    quorvex::Persistent::instance.reset();
    const engine::FrameList& art = engine::Resources::frameList(TextComponent::GLYPH_SHEET);
    // A character's position in characters is also its frame number, so the two must have the same
    // length.
    ASSERT_EQ(art.size(), TextComponent::characters.size());
    TextComponent& text = makeText();
    text.setStringValue("Q¥");
    ASSERT_EQ(text.digits.size(), 2u);
    // Ten digits and the 16 letters before Q put it at 26; the yen sign is the last of the 42, at
    // 41.
    EXPECT_EQ(text.digits[0]->get<engine::SpriteRenderer>()->sprite(), art[26]);
    EXPECT_EQ(text.digits[1]->get<engine::SpriteRenderer>()->sprite(), art[41]);
}

}  // namespace
