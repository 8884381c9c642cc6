/*
 * Registers the glyph template, the panel templates and the desktop service screens in one call.
 * It has to run before any text is laid out, because a text component that cannot find the glyph
 * template logs its name and shows no characters.
 */
#include "ui/Templates.hpp"

#include "engine/GameObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Templates.hpp"
#include "ui/CharacterPanel.hpp"
#include "ui/ContinuePanel.hpp"
#include "ui/DesktopServiceScreens.hpp"
#include "ui/HighscoresPanel.hpp"
#include "ui/ScorePanel.hpp"
#include "ui/SettingsPanel.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex {

void registerUiTemplates() {
    // The text component gives each glyph its sprite, tint and sorting.
    engine::Templates::add(std::string(TextComponent::GLYPH_TEMPLATE),
                           [](engine::GameObject& o) { o.add<engine::SpriteRenderer>(); });
    ScorePanel::registerTemplate();
    CharacterPanel::registerTemplate();
    ContinuePanel::registerTemplate();
    HighscoresPanel::registerTemplate();
    SettingsPanel::registerTemplate();
    DesktopServiceScreens::install();
}

}  // namespace quorvex
