#pragma once
#include <string>

#include "artgen/AtlasBuilder.hpp"
#include "artgen/Figure.hpp"

namespace artgen {

inline constexpr int kCharacterCount = 9;  // CHARACTERS: ROSY_BOY 0 ... MR_SMOOTH 8
inline constexpr int kIdleFrames = 8;

// The figure of character `id`; CLIVE's is empty, he is no figure.
const Costume& costumeOf(int id);
// Frame i of the character's idle loop (the character panel's tube shows it;
// the panels' pictures use frame 0). Pivot as for the running frames.
Frame idleFrame(PixelSources& src, int id, int i);
// The template holding that loop: "idle_rosy", "idle_knight", ...
std::string idleTemplate(int id);

// The nine runners' frame lists, all on the character template
// ("blue_rodent.<prefix>runSprites" and so on), in the "actors" group.
// Also the nine idle loops, "idle_<name>.animSprites".
void drawCharacters(AtlasBuilder& atlas);

}  // namespace artgen
