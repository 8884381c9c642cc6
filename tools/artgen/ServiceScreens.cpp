/*
 * Adds an exit-icon button and YES and NO text buttons to the "ui" group; ui::button stores each
 * as two sprites, suffixed _up and _down.
 */
#include "artgen/ServiceScreens.hpp"

#include "artgen/UiKit.hpp"

namespace artgen {

void drawServiceScreens(AtlasBuilder& atlas) {
    AtlasGroup& g = atlas.group("ui");
    PixelSources& src = atlas.sources();
    const std::string p = "service_screen.";
    ui::button(g, p + "closeButton", 24, 24, ui::kRed, ui::icon(src, "exit"));
    ui::button(g, p + "yesButton", 52, 26, ui::kGreen,
               ui::text(src, "YES", pal::WHITE, pal::INK, 1));
    ui::button(g, p + "noButton", 52, 26, ui::kRed, ui::text(src, "NO", pal::WHITE, pal::INK, 1));
}

}  // namespace artgen
