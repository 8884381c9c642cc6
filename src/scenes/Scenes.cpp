// Scene builders are registered here as the game's scenes arrive.
