#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The maker's logo animation ("zandovo_intro/intro0001" ... "intro0118",
// group "intro") and the title screen's logo, illustrations, start arrow and
// buttons (group "title").
void drawIntro(AtlasBuilder& atlas);
void drawTitle(AtlasBuilder& atlas);

}  // namespace artgen
