/*
 * Converts room versions to and from their text form and lists those in the catalogue's pools;
 * parsing is left to RunStart, whose words text() also writes, so both directions stay in step.
 */
#include "bot/RoomVersion.hpp"

#include "game/RunStart.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace bot {

std::string RoomVersion::text() const {
    std::string out = name;
    if (hard) out.append(":").append(quorvex::RunStart::HARD);
    if (mirrored) out.append(":").append(quorvex::RunStart::MIRROR);
    return out;
}

std::optional<RoomVersion> RoomVersion::parse(std::string_view text, std::string& error) {
    const auto start = quorvex::RunStart::parseRoom(text, error);
    if (!start) return std::nullopt;
    return RoomVersion{start->roomName, start->hard, start->mirrored};
}

std::vector<RoomVersion> RoomVersion::all(bool mirrored) {
    // The catalogue reads the layouts through the resources' root.
    quorvex::RoomCatalogue catalogue;
    catalogue.createRooms();
    std::vector<RoomVersion> out;
    for (const auto* pool :
         {&catalogue.sideTopRooms, &catalogue.sideBottomRooms, &catalogue.topRooms}) {
        for (const quorvex::RoomData& room : *pool) {
            for (const bool hard : {false, true}) {
                // Equal difficulties mean the layout has no hard version of its own: with
                // `mirrored` set it gives two entries, where a layout with two difficulties gives
                // four.
                if (hard && room.difficulty2 == room.difficulty1) continue;
                out.push_back({room.roomName, hard, false});
                if (mirrored) out.push_back({room.roomName, hard, true});
            }
        }
    }
    return out;
}

}  // namespace bot
