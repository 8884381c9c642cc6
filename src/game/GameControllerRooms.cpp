// Room sequencing: the pools, the choice of each neighbour, the move into it
// and the completion records of layout versions.
#include <algorithm>

#include "engine/Random.hpp"
#include "engine/Settings.hpp"
#include "game/GameController.hpp"
#include "game/Persistent.hpp"
#include "game/ProgressKeys.hpp"
#include "rooms/Room.hpp"
#include "rooms/RoomCatalogue.hpp"
#include "rooms/RoomData.hpp"
#include "services/Achievements.hpp"

namespace quorvex {

namespace {
using engine::GameObject;

constexpr float DIFFICULTY_JITTER = 0.2f;  // +- on authored difficulties, fresh every scene
constexpr float MAX_DIFFICULTY = 9;
constexpr float SCORE_PER_DIFFICULTY = 2.4f;
// Up to this aim the spread is even; above it, it leans towards easier rooms.
constexpr float LEANING_FROM = 7;
constexpr float SPREAD = 2.4f;
constexpr float LEANING_SPREAD_DOWN = 3.4f, LEANING_SPREAD_UP = 1.0f;

// Theme 1 lasts at least 3 rooms, theme 2 at least 2; then each room may end
// it, with these chances in percent.
constexpr std::int32_t THEME1_MIN_ROOMS = 3, THEME2_MIN_ROOMS = 2;
constexpr float THEME1_SWITCH_PERCENT = 33.3f, THEME2_SWITCH_PERCENT = 50;

constexpr std::int32_t BONUS_ROOM_ODDS = 20;   // one chance in this many per choice
constexpr std::int32_t SWIPE_LOCK_STEPS = 15;  // after being turned by a room change

// Completion counts and the achievement each one reaches, highest first.
struct LayoutMilestone {
    std::int32_t layouts;
    Achievements::ACHIEVEMENTS achievement;
};
// recordCompletion stops at the first row reached, so with 25 on top the higher rows would not be
// reported.
constexpr LayoutMilestone milestones[] = {
    {157, Achievements::COMPLETE_157_ROOM_LAYOUTS},
    {100, Achievements::COMPLETE_100_ROOM_LAYOUTS},
    {50, Achievements::COMPLETE_50_ROOM_LAYOUTS},
    {25, Achievements::COMPLETE_25_ROOM_LAYOUTS},
};

const RoomData* layoutOf(const engine::Ref<GameObject>& room) {
    const Room* r = room ? room->get<Room>() : nullptr;
    return r ? r->roomData : nullptr;
}

bool isSpecialRoom(std::string_view name) {
    return RoomCatalogue::isStartRoom(name) || RoomCatalogue::isBonusRoom(name);
}
}  // namespace

// Each playable layout enters its pool twice, as normal and as hard version, each with its own
// jitter. The entries point into the catalogue's vectors, so those must not be resized while the
// pools are in use.
void GameController::fillPools() {
    RoomCatalogue& catalogue = Persistent::instance->catalogue;
    const auto fill = [](std::vector<RoomData>& rooms, std::vector<OrderedRoomInfo>& pool) {
        pool.clear();
        pool.reserve(rooms.size() * 2);
        for (RoomData& room : rooms) {
            // A layout the game cannot play (reported when it was read) would
            // be a room without walls or exits.
            if (room.playProblem()) continue;
            const float u = engine::Random::range(-DIFFICULTY_JITTER, DIFFICULTY_JITTER);
            pool.push_back({static_cast<float>(room.difficulty1) + u, false, &room});
            const float u2 = engine::Random::range(-DIFFICULTY_JITTER, DIFFICULTY_JITTER);
            pool.push_back({static_cast<float>(room.difficulty2) + u2, true, &room});
        }
    };
    fill(catalogue.sideTopRooms, sideTopRoomsOrdered);
    fill(catalogue.sideBottomRooms, sideBottomRoomsOrdered);
    fill(catalogue.topRooms, topRoomsOrdered);
    order(sideBottomRoomsOrdered);
    order(sideTopRoomsOrdered);
    order(topRoomsOrdered);
}

// Insertion sort: the entries before i are already in order, and entry i moves down in front of
// the first harder one. Difficulties 3, 5, 4 reach i = 2, find the 5 and rotate to 3, 4, 5.
std::vector<GameController::OrderedRoomInfo>& GameController::order(
    std::vector<OrderedRoomInfo>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto it = std::find_if(
            list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i),
            [&](const OrderedRoomInfo& e) { return e.difficulty > list[i].difficulty; });
        if (it == list.begin() + static_cast<std::ptrdiff_t>(i)) continue;
        // Moving entry i down to the first harder one keeps equal entries in order.
        std::rotate(it, list.begin() + static_cast<std::ptrdiff_t>(i),
                    list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    return list;
}

// A layout whose two authored difficulties are equal has one record for both versions: 3 and 3
// gives "_e" even when hard, 3 and 5 gives "_h" for the hard one. The ids are keys in the settings
// store, so a new format would lose the completions recorded.
std::string GameController::getRoomId(const GameObject& roomObj) {
    const Room* room = roomObj.get<Room>();
    if (!room || !room->roomData) return {};
    const RoomData& data = *room->roomData;
    const bool oneVersion = data.difficulty1 == data.difficulty2;
    return data.roomName + (!oneVersion && room->hard ? "_h" : "_e");
}

float GameController::targetDifficulty(std::int32_t score) {
    const float d = std::min(static_cast<float>(score) / SCORE_PER_DIFFICULTY, MAX_DIFFICULTY);
    const float r = d < LEANING_FROM
                        ? engine::Random::range(-SPREAD, SPREAD)
                        : engine::Random::range(-LEANING_SPREAD_DOWN, LEANING_SPREAD_UP);
    return std::clamp(d + r, 0.0f, MAX_DIFFICULTY);
}

// Stretches difficulty 0 to 9 over the positions, whatever difficulties the entries hold: with 19
// entries, 4.7 gives rank 9.4 and so index 9, and 9 gives the last, 18. An empty pool also yields
// 0, so callers must check for that before indexing.
std::size_t GameController::indexForDifficulty(std::size_t count, float roomDifficulty) {
    if (count == 0) return 0;
    const float rank = static_cast<float>(count - 1) / MAX_DIFFICULTY * roomDifficulty;
    // A negative rank is raised to 0 before the cast, because converting it to an unsigned type
    // would be undefined.
    return std::min(static_cast<std::size_t>(std::max(rank, 0.0f)), count - 1);
}

std::size_t GameController::chooseEntry(const std::vector<OrderedRoomInfo>& list,
                                        float roomDifficulty, std::int32_t theme,
                                        const RoomData* current) {
    const std::size_t index = indexForDifficulty(list.size(), roomDifficulty);
    // Both versions of the current layout share one roomData pointer, so the comparison skips
    // both; a null `current` skips none.
    for (std::size_t i = index; i < list.size(); ++i) {
        if (list[i].roomData != current && list[i].roomData->theme == theme) return i;
    }
    // Past the hardest entry: any layout of the theme will do, even this room's.
    // A pool without the theme would never end the draw; its entry at the
    // rank is the best there is.
    const auto ofTheme = [theme](const OrderedRoomInfo& e) { return e.roomData->theme == theme; };
    if (std::none_of(list.begin(), list.end(), ofTheme)) return index;
    // The check above guarantees that there is a match to draw. The upper bound of the range must
    // be exclusive, as the result indexes the list.
    for (;;) {
        const auto i =
            static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())));
        if (ofTheme(list[i])) return i;
    }
}

// Each call counts one room. Counting from 0, theme 1 can end on the third call and theme 2 on the
// second, as a switch resets the count. While the score is 0 the minimum is waived, so even the
// first call may switch.
void GameController::updateTheme() {
    ++nRoomsInCurrentTheme;
    const bool themeOne = currentTheme == 1;
    const std::int32_t minRooms = themeOne ? THEME1_MIN_ROOMS : THEME2_MIN_ROOMS;
    if (nRoomsInCurrentTheme < minRooms && Persistent::instance->score != 0) return;
    const float percent = themeOne ? THEME1_SWITCH_PERCENT : THEME2_SWITCH_PERCENT;
    if (engine::Random::range(0.0f, 100.0f) < percent) {
        currentTheme = themeOne ? 2 : 1;
        nRoomsInCurrentTheme = 0;
    }
}

void GameController::buildNeighbours() {
    const Room* room = currentRoom ? currentRoom->get<Room>() : nullptr;
    if (!room || !room->roomData) return;
    // Where each exit, as built, leads: pool, mirroring, side. Indexed by PossibleExits.
    struct Way {
        std::vector<OrderedRoomInfo> GameController::*pool;
        bool mirrored;
        DIRECTIONS dir;
    };
    static constexpr Way ways[] = {
        {&GameController::sideTopRoomsOrdered, true, LEFT},       // LT
        {&GameController::sideBottomRoomsOrdered, true, LEFT},    // LB
        {&GameController::sideTopRoomsOrdered, false, RIGHT},     // RT
        {&GameController::sideBottomRoomsOrdered, false, RIGHT},  // RB
        {&GameController::topRoomsOrdered, false, BOTTOM},        // BL
        {&GameController::topRoomsOrdered, true, BOTTOM},         // BR
    };
    for (PossibleExits exit : room->roomData->exits) {
        // Layouts list their exits unmirrored. In a flipped room an exit listed on the left opens
        // to the right, so it is mirrored before the lookup; otherwise the neighbour would lie on
        // the wrong side.
        const PossibleExits built = room->flipped ? RoomData::getFlippedX(exit) : exit;
        const Way& way = ways[static_cast<std::size_t>(built)];
        const float d = targetDifficulty(Persistent::instance->score);
        pickNextRoom(this->*way.pool, d, way.mirrored, way.dir, currentTheme);
    }
}

// `list` must be one of the controller's own pools, not a copy: the bonus choice below recognises
// it by address and takes any other list for the top pool.
void GameController::pickNextRoom(const std::vector<OrderedRoomInfo>& list, float roomDifficulty,
                                  bool flipped, DIRECTIONS dir, std::int32_t theme) {
    if (list.empty()) return;
    Persistent& run = *Persistent::instance;
    const OrderedRoomInfo& entry =
        list[chooseEntry(list, roomDifficulty, theme, layoutOf(currentRoom))];
    RoomData* layout = entry.roomData;

    // A bonus room needs the power-up, theme 1 and a run that has not picked one yet. It then
    // comes with one chance in 20, or for certain while hasEverSeenBonusRoom is 0. The run's flag
    // is set when the room is picked, not when it is entered.
    const bool bonusPower = character && character->hasPowerup(PlayerCharacter::BONUS_ROOM);
    if (bonusPower && theme == 1 && !run.hasSeenBonusRoom &&
        (engine::Random::range(0, BONUS_ROOM_ODDS) == 0 || hasEverSeenBonusRoom == 0)) {
        // Bonus rooms follow the catalogue's order: side-bottom, side-top, top.
        const std::size_t which = &list == &sideBottomRoomsOrdered ? 0
                                  : &list == &sideTopRoomsOrdered  ? 1
                                                                   : 2;
        layout = &run.catalogue.bonusRooms[which];
        run.hasSeenBonusRoom = true;
        if (hasEverSeenBonusRoom == 0) {
            engine::Settings::setInt(ProgressKeys::HAS_SEEN_BONUS, 1);
            engine::Settings::save();
        }
    }

    // Neighbour origins: one room width to either side, one room height below.
    const float tx = cameraTarget.x, ty = cameraTarget.y;
    // cameraTarget is the current room's centre, and the room's origin lies one offset left of it
    // and one above. A room is two offsets wide, which gives -1 - 2 = -3 on the left and -1 + 2 =
    // +1 on the right.
    const engine::Vec2 at = dir == LEFT    ? engine::Vec2{tx - 3 * roomXOffset, ty + roomYOffset}
                            : dir == RIGHT ? engine::Vec2{tx + roomXOffset, ty + roomYOffset}
                                           : engine::Vec2{tx - roomXOffset, ty - roomYOffset};
    GameObject& room = builder.launchRoomCreation(*layout, at.x, at.y, flipped, entry.hard, false);
    newRooms[dir].reset(&room);
    // getRoomId, buildNeighbours and moveToNewRoom read these flags from the Room once it has
    // become the current one.
    if (Room* r = room.get<Room>()) {
        r->flipped = flipped;
        r->hard = entry.hard;
    }
}

// Records the room being left, once for each id; start and bonus rooms do not count. With 60
// layouts the row for 50 is reported, and again at each new completion until 100 takes over.
void GameController::recordCompletion() {
    if (!currentRoom) return;
    const RoomData* layout = layoutOf(currentRoom);
    if (!layout || isSpecialRoom(layout->roomName)) return;
    const std::string id = getRoomId(*currentRoom);
    if (engine::Settings::getInt(id) != 0) return;
    engine::Settings::setInt(id, 1);
    SavedProgress::countOne(roomLayoutsCompleted);
    for (const LayoutMilestone& m : milestones) {
        if (roomLayoutsCompleted >= m.layouts) {
            Achievements::report(m.achievement);
            break;
        }
    }
    engine::Settings::setInt(ProgressKeys::ROOM_LAYOUTS_COMPLETED, roomLayoutsCompleted);
    engine::Settings::save();
}

// A non-zero timer means a change is still running, and the call is ignored. recordCompletion must
// come before currentRoom is replaced, or it would credit the room entered instead of the one
// left.
void GameController::moveToNewRoom(DIRECTIONS direction) {
    if (changingRoomTimer != 0) return;
    recordCompletion();
    changingRoomTimer = STEP_SCORE;
    cameraOnTarget = false;
    ++nRoomsSinceRestarted;

    if (direction == BOTTOM) {
        // Two offsets are one room, the spacing pickNextRoom builds at, so the target lands on the
        // neighbour's centre.
        cameraTarget.y -= 2 * roomYOffset;
    } else {
        const bool right = direction == RIGHT;
        if (character) {
            character->disableSwipeTimer = SWIPE_LOCK_STEPS;
            character->switchDirection(right ? 1 : 0);
        }
        cameraTarget.x += (right ? 2 : -2) * roomXOffset;
    }

    if (const auto it = newRooms.find(direction); it != newRooms.end() && it->second) {
        previousRoom = currentRoom;
        currentRoom = it->second;
        Persistent& run = *Persistent::instance;
        if (const Room* r = currentRoom->get<Room>()) {
            run.currentRoomData = r->roomData;
            run.currentRoomIsHard = r->hard;
            run.currentRoomIsFlipped = r->flipped;
        }
    }
    hideTutorialOnceSwiped();
    // Runs after the swap, since it looks up the record of the room just entered.
    showLevelTick();
}

void GameController::hideTutorialOnceSwiped() {
    if (hasSwipedUp == 1 && hasSwipedLeft == 1 && hasSwipedRight == 1 && tutorial)
        tutorial->setActive(false);
}

void GameController::showLevelTick() {
    if (!levelTickIcon || !currentRoom) return;
    levelTickIcon->setActive(engine::Settings::getInt(getRoomId(*currentRoom)) != 0);
}

}  // namespace quorvex
