/*
 * Reads each level file the game uses into RoomData objects and answers lookups by name.
 * createRooms fills the pools, the start room and the bonus rooms, and has to run before find,
 * which searches only what has been read. startProblem does not depend on it: it reads the files
 * it needs into temporaries, so it can run beforehand.
 */
#include "rooms/RoomCatalogue.hpp"

#include <algorithm>
#include <string>

#include "engine/Log.hpp"

namespace quorvex {

template <std::size_t N>
std::vector<RoomData> RoomCatalogue::readList(const std::array<std::string_view, N>& names) {
    // An unplayable layout is logged but stays in the returned list, so list positions match the
    // name array.
    std::vector<RoomData> rooms;
    rooms.reserve(N);
    for (std::string_view name : names) {
        rooms.push_back(RoomData::create(name));
        // A layout with a hard version counts once per version.
        const RoomData& room = rooms.back();
        // Difficulties 2 and 2 add 1, while 2 and 4 add 2.
        nRoomsForAchievement += room.difficulty1 != room.difficulty2 ? 2 : 1;
        // A file that failed to read has said so already.
        if (const auto problem = room.playProblem(); problem && room.failure.empty())
            engine::Log::write(*problem + "; left out of the room pools");
    }
    return rooms;
}

RoomData& RoomCatalogue::createRooms() {
    engine::Log::write("Create Room Data (all rooms)");
    // readList only adds to this count, so it starts from zero here.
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

std::vector<std::string_view> RoomCatalogue::allNames() {
    std::vector<std::string_view> names(sideTopNames.begin(), sideTopNames.end());
    names.insert(names.end(), sideBottomNames.begin(), sideBottomNames.end());
    names.insert(names.end(), topNames.begin(), topNames.end());
    names.push_back(START_ROOM_NAME);
    names.insert(names.end(), bonusRoomNames.begin(), bonusRoomNames.end());
    return names;
}

RoomData* RoomCatalogue::find(std::string_view roomName) {
    if (roomStart.roomName == roomName) return &roomStart;
    // The returned pointer refers to an element of these vectors, so reading a list again would
    // leave it dangling.
    for (std::vector<RoomData>* list : {&sideTopRooms, &sideBottomRooms, &topRooms}) {
        for (RoomData& room : *list) {
            if (room.roomName == roomName) return &room;
        }
    }
    for (RoomData& room : bonusRooms) {
        if (room.roomName == roomName) return &room;
    }
    return nullptr;
}

std::optional<std::string> RoomCatalogue::startProblem(std::optional<std::string_view> firstRoom) {
    if (auto problem = RoomData::create(START_ROOM_NAME).playProblem(true)) return problem;
    // Another first room (NAME[:hard][:mirror]) is entered like any other,
    // the character at its entrance.
    const std::string_view name = firstRoom ? firstRoom->substr(0, firstRoom->find(':')) : "";
    // "helm_04_dressed:hard" is cut to "helm_04_dressed". No character cell is demanded of such a
    // room, since the builder places the character at the entrance.
    if (firstRoom && !isStartRoom(name)) return RoomData::create(name).playProblem();
    return std::nullopt;
}

bool RoomCatalogue::isBonusRoom(std::string_view roomName) {
    return std::find(bonusRoomNames.begin(), bonusRoomNames.end(), roomName) !=
           bonusRoomNames.end();
}

bool RoomCatalogue::isStartRoom(std::string_view roomName) { return roomName == START_ROOM_NAME; }

}  // namespace quorvex
