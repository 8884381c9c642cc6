#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace quorvex {

inline constexpr std::string_view INTRO_SCENE = "intro";
// The scene the program opens with.
inline constexpr const char* firstScene = "intro";
// The names the command line and the report give the scenes.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> sceneOptions{{
    {"intro", "intro"},
    {"title", "title_screen"},
    {"game", "game"},
}};

// Registers every scene builder of the game with the engine.
void registerScenes();
// The scene an option names, if any.
std::optional<std::string_view> sceneForOption(std::string_view option);
// The option's name of a scene ("title" for "title_screen"); other names as they are.
std::string_view sceneOptionName(std::string_view scene);

}  // namespace quorvex
