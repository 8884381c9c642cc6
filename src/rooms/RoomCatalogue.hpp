#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/RoomData.hpp"

namespace quorvex {

// The fixed set of layouts the game draws from, read once at start-up and
// kept for the whole program. Each list holds the layouts of one entrance:
// side-top (upper half of the left side), side-bottom (lower half of the left
// side) and top (left part of the top edge); a room is mirrored when entered
// from the other side.
class RoomCatalogue {
public:
    static constexpr std::array<std::string_view, 33> sideTopNames = {
        "LT_rb_1_dressed",
        "LT_rb_1_2_dressed",
        "LT_rb_2_dressed",
        "LT_rb_3_dressed",
        "LT_rb_4_dressed",
        "LT_rb_5_dressed",
        "LT_rb_6_dressed",
        "LT_rb_6_2_dressed",
        "LT_rb_7_dressed",
        "LT_rb_7_2_dressed",
        "LT_rb_8_dressed",
        "LT_rb_9_dressed",
        "LT_rb_10_dressed",
        "LT_br_1_dressed",
        "LT_br_2_dressed",
        "LT_rt_1_dressed",
        "helm_04_dressed",
        "helm_07_dressed",
        "crushers_medium_dressed",
        "new_enemy_2_dressed",
        "new_laser_3_dressed",
        "new_spikeball_3_dressed",
        "runners_spikeball_medium_dressed",
        "straightlaser_crusher_medium_dressed",
        "straightlaser_crusher_medium_two_dressed",
        "ultimate_evil_dressed",
        "warps_medium_dressed",
        "extradrop_03_dressed",
        "extradrop_04_dressed",
        "extradrop_05_dressed",
        "extranormal_01_dressed",
        "extranormal_02_dressed",
        "extranormal_05_dressed",
    };
    static constexpr std::array<std::string_view, 72> sideBottomNames = {
        "LB_rb_1_dressed",
        "LB_rb_1_2_dressed",
        "LB_rb_3_dressed",
        "LB_rb_4_dressed",
        "LB_rb_5_dressed",
        "LB_rb_6_dressed",
        "LB_rb_7_dressed",
        "LB_rb_7_2_dressed",
        "LB_rb_8_dressed",
        "LB_rb_9_dressed",
        "LB_rb_10_dressed",
        "LB_rb_11_dressed",
        "LB_rb_12_dressed",
        "LB_rb_13_dressed",
        "LB_rb_14_dressed",
        "LB_rb_15_dressed",
        "LB_rb_16_dressed",
        "LB_rb_17_dressed",
        "LB_rt_1_dressed",
        "LB_rt_2_dressed",
        "LB_rt_3_dressed",
        "LB_rt_4_dressed",
        "LB_rt_5_dressed",
        "LB_rt_6_dressed",
        "LB_rt_7_dressed",
        "LB_rt_8_dressed",
        "LB_rt_9_dressed",
        "LB_rt_10_dressed",
        "LB_rt_10_2_dressed",
        "LB_rt_10_3_dressed",
        "LB_rt_10_4_dressed",
        "LB_rt_11_dressed",
        "LB_rt_12_dressed",
        "LB_rt_13_dressed",
        "LB_rt_14_dressed",
        "LB_rt_15_dressed",
        "LB_rt_15_2_dressed",
        "LB_rt_16_dressed",
        "LB_rt_17_dressed",
        "LB_rt_18_dressed",
        "helm_06_dressed",
        "90laser_hard_dressed",
        "90laser_medium_dressed",
        "90laser_spikeball_medium_dressed",
        "360laser_crusher_medium_dressed",
        "crushers_medium_two_dressed",
        "new_crusher_1_dressed",
        "new_crusher_1_2_dressed",
        "new_crusher_2_dressed",
        "new_enemy_1_dressed",
        "new_enemy_3_dressed",
        "new_enemy_4_dressed",
        "new_enemy_5_dressed",
        "new_laser_1_dressed",
        "new_laser_2_dressed",
        "new_laser_5_dressed",
        "new_laser_6_dressed",
        "new_spikeball_1_dressed",
        "new_spikeball_2_dressed",
        "new_spikeball_4_dressed",
        "runners_easy_dressed",
        "runners_medium_dressed",
        "spikeball_easy_dressed",
        "spikeball_hard_dressed",
        "spikeball_medium_dressed",
        "spikeball_warps_easy_dressed",
        "warps_easy_dressed",
        "extranormal_07_dressed",
        "extranormal_08_dressed",
        "extranormal_12_dressed",
        "extranormal_13_dressed",
        "extranormal_14_dressed",
    };
    static constexpr std::array<std::string_view, 12> topNames = {
        "TL_rb_1_dressed",       "TL_rb_2_dressed",          "TL_rb_3_dressed",
        "TL_rb_4_dressed",       "TL_lb_rb_1_dressed",       "helm_05_dressed",
        "crushers_easy_dressed", "spikeball_easier_dressed", "straightlaser_medium_dressed",
        "extradrop_01_dressed",  "extradrop_02_dressed",     "extradrop_06_dressed",
    };
    static constexpr std::string_view START_ROOM_NAME = "start_dressed";
    // One per list, in the order side-bottom, side-top, top.
    static constexpr std::array<std::string_view, 3> bonusRoomNames = {
        "LB_rb_bonus_stage_dressed",
        "LT_rb_bonus_stage_dressed",
        "TL_rb_bonus_stage_dressed",
    };

    std::vector<RoomData> sideTopRooms;
    std::vector<RoomData> sideBottomRooms;
    std::vector<RoomData> topRooms;
    RoomData roomStart;
    std::array<RoomData, 3> bonusRooms;
    std::int32_t nRoomsForAchievement = 0;  // layout versions in the three lists

    RoomCatalogue() = default;
    // Built rooms and the run state point into the catalogue, so it stays put.
    RoomCatalogue(const RoomCatalogue&) = delete;
    RoomCatalogue& operator=(const RoomCatalogue&) = delete;

    // Reads every layout, one file after the other; called once, since the
    // layouts' addresses must not change afterwards. Returns the start room,
    // where a fresh program's first run begins (the run's currentRoomData).
    RoomData& createRooms();

    // Every layout name the game knows: the three lists, the start room and
    // the bonus rooms, in that order.
    static std::vector<std::string_view> allNames();
    // The layout of that name once read, or null.
    RoomData* find(std::string_view roomName);

    // Whether a layout name is one of the bonus rooms (their coins all show)
    // or the start room.
    // Why a run cannot begin: the start room (or the layout a run was asked
    // to start in) cannot be played; none when it can. Reads the files.
    static std::optional<std::string> startProblem(std::optional<std::string_view> firstRoom);
    static bool isBonusRoom(std::string_view roomName);
    static bool isStartRoom(std::string_view roomName);

private:
    template <std::size_t N>
    std::vector<RoomData> readList(const std::array<std::string_view, N>& names);
};

}  // namespace quorvex
