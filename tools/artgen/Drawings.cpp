/*
 * Collects the generator's drawing functions in one constant table of names and function pointers
 * and hands it out as a read-only span. A caller walks the span and passes its atlas builder to
 * the entries.
 */
#include "artgen/Drawings.hpp"

#include "artgen/Backdrops.hpp"
#include "artgen/Cannons.hpp"
#include "artgen/CharacterEffects.hpp"
#include "artgen/CharacterPanel.hpp"
#include "artgen/Characters.hpp"
#include "artgen/Decorations.hpp"
#include "artgen/Enemies.hpp"
#include "artgen/Hud.hpp"
#include "artgen/IntroTitle.hpp"
#include "artgen/Lasers.hpp"
#include "artgen/Movers.hpp"
#include "artgen/Panels.hpp"
#include "artgen/Pickups.hpp"
#include "artgen/ServiceScreens.hpp"
#include "artgen/SpikeBalls.hpp"
#include "artgen/Traps.hpp"
#include "artgen/Walls.hpp"

namespace artgen {

std::span<const Drawing> drawings() {
    // Static, because the returned span only refers to the array and would dangle if it were a
    // local. The rows' order here is the order in which a caller walking the span meets them.
    static constexpr Drawing kDrawings[] = {
        {"walls", drawWalls},
        {"backdrops", drawBackdrops},
        {"traps", drawTraps},
        {"pickups", drawPickups},
        {"cannons", drawCannons},
        {"movers", drawMovers},
        {"lasers", drawLasers},
        {"spike balls", drawSpikeBalls},
        {"decorations", drawDecorations},
        {"enemies", drawEnemies},
        {"characters", drawCharacters},
        {"character effects", drawCharacterEffects},
        {"hud", drawHud},
        {"panels", drawPanels},
        {"character panel", drawCharacterPanel},
        {"intro", drawIntro},
        {"title", drawTitle},
        {"service screens", drawServiceScreens},
    };
    return kDrawings;
}

}  // namespace artgen
