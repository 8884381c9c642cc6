#pragma once
#include <string_view>

namespace quorvex {

// Object labels: written on templates and compared by the contact handlers,
// so both sides spell them from here.
namespace Labels {
inline constexpr std::string_view DEADLY = "deadly";
inline constexpr std::string_view COIN = "coin";
inline constexpr std::string_view TRAP = "trap";
inline constexpr std::string_view TELEPORTER = "teleporter";
inline constexpr std::string_view SPRING = "spring";
inline constexpr std::string_view CRUMBLE = "crumble";
inline constexpr std::string_view MOVING_TILE = "moving_tile";
inline constexpr std::string_view CLOSE_TUNNEL = "close_tunnel";
inline constexpr std::string_view BACKGROUND = "background";
}  // namespace Labels

}  // namespace quorvex
