/*
 * Turns the command line's room and score into a pending start and later writes it into a run.
 * choose() validates through parseRoom() and fills `chosen`; apply() copies that into the
 * Persistent and clears it, so a second call changes nothing.
 */
#include "game/RunStart.hpp"

#include <algorithm>

#include "game/Persistent.hpp"
#include "rooms/RoomCatalogue.hpp"

namespace quorvex {

std::optional<RunStart> RunStart::parseRoom(std::string_view text, std::string& error) {
    RunStart start;
    const std::size_t colon = text.find(':');
    start.roomName = text.substr(0, colon);
    const auto names = RoomCatalogue::allNames();
    if (std::find(names.begin(), names.end(), start.roomName) == names.end()) {
        error = "no layout named '" + start.roomName + "' (--list-rooms prints the " +
                std::to_string(names.size()) + " names)";
        return std::nullopt;
    }
    // The rest keeps its leading colon, which each pass strips first. For "NAME:hard:mirror" the
    // passes read "hard", then "mirror". A trailing colon, as in "NAME:", yields an empty word and
    // is rejected.
    std::string_view rest = colon == std::string_view::npos ? "" : text.substr(colon);
    while (!rest.empty()) {
        rest.remove_prefix(1);
        const std::string_view word = rest.substr(0, rest.find(':'));
        rest.remove_prefix(word.size());
        if (word == HARD) {
            start.hard = true;
        } else if (word == MIRROR) {
            start.mirrored = true;
        } else {
            error = "--room takes NAME[:hard][:mirror], not '" + std::string(text) + "'";
            return std::nullopt;
        }
    }
    return start;
}

bool RunStart::choose(const std::optional<std::string>& room, std::optional<std::int32_t> score,
                      std::string& error) {
    // With neither option given, `chosen` stays empty and the run starts normally.
    if (!room && !score) return true;
    RunStart start;
    if (room) {
        std::optional<RunStart> parsed = parseRoom(*room, error);
        if (!parsed) return false;
        start = std::move(*parsed);
    }
    start.score = score.value_or(0);
    chosen = std::move(start);
    return true;
}

void RunStart::apply(Persistent& run) {
    if (!chosen) return;
    // The name is empty when only a score was asked for; the run then keeps the room it already
    // has.
    if (!chosen->roomName.empty()) {
        if (RoomData* room = run.catalogue.find(chosen->roomName)) {
            run.currentRoomData = room;
            run.currentRoomIsHard = chosen->hard;
            run.currentRoomIsFlipped = chosen->mirrored;
        }
    }
    run.score = chosen->score;
    chosen.reset();
}

}  // namespace quorvex
