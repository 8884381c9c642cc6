#pragma once

namespace quorvex {

// The builders of the scenes before the game: the maker's intro and the title screen.
void buildIntroScene();
void buildTitleScene();

}  // namespace quorvex
