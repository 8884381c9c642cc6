#pragma once
#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// The character panel: cryo tube, trap door, portraits and their shadows,
// power-up plates and switch, upgrade star burst, its buttons; and the
// character pictures of the score panel's character button. Group "ui".
void drawCharacterPanel(AtlasBuilder& atlas);

}  // namespace artgen
