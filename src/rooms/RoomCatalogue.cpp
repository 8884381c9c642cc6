#include "rooms/RoomCatalogue.hpp"

#include <algorithm>
#include <string>

#include "engine/Log.hpp"

namespace quorvex {

template <std::size_t N>
std::vector<RoomData> RoomCatalogue::readList(const std::array<std::string_view, N>& names) {
    std::vector<RoomData> rooms;
    rooms.reserve(N);
    for (std::string_view name : names) {
        rooms.push_back(RoomData::create(name));
        // A layout with a hard version counts once per version.
        const RoomData& room = rooms.back();
        nRoomsForAchievement += room.difficulty1 != room.difficulty2 ? 2 : 1;
    }
    return rooms;
}

RoomData& RoomCatalogue::createRooms() {
    engine::Log::write("Create Room Data (all rooms)");
    nRoomsForAchievement = 0;
    sideTopRooms = readList(sideTopNames);
    sideBottomRooms = readList(sideBottomNames);
    topRooms = readList(topNames);
    engine::Log::write("NUMBER OF ROOMS FOR ACHIEVEMENT: " + std::to_string(nRoomsForAchievement));
    roomStart = RoomData::create(START_ROOM_NAME);
    for (std::size_t i = 0; i < bonusRooms.size(); ++i) {
        bonusRooms[i] = RoomData::create(bonusRoomNames[i]);
    }
    return roomStart;
}

bool RoomCatalogue::isBonusRoom(std::string_view roomName) {
    return std::find(bonusRoomNames.begin(), bonusRoomNames.end(), roomName) !=
           bonusRoomNames.end();
}

bool RoomCatalogue::isStartRoom(std::string_view roomName) { return roomName == START_ROOM_NAME; }

}  // namespace quorvex
