#pragma once
#include <optional>
#include <string>
#include <vector>

#include "levels/RoomSource.hpp"
#include "levels/RunnerModel.hpp"
#include "rooms/RoomData.hpp"

namespace levels {

struct Problem {
    std::string file;
    std::optional<GridPoint> cell;
    std::string message;
    std::string text() const;  // "file: cell (x,y): message"
};

// The rules every shipped layout follows (the opening convention, exits,
// sealing, paths, pipes, icicles, difficulty) and the runner model's proof
// that each exit can be reached in each version. Per layout; the rules over
// the whole catalogue live in levelcheck.
class RoomRules {
public:
    RoomRules(const quorvex::RoomData& room, Entrance entrance, std::string file);
    std::vector<Problem> check();

    // Exits the name's letters ask for ("LT_rb_3": RB), or nothing for names
    // that choose freely.
    static std::optional<std::vector<quorvex::PossibleExits>> exitsFromName(
        const std::string& name);
    static const char* exitName(quorvex::PossibleExits exit);

private:
    void problem(std::optional<GridPoint> cell, std::string message);
    void checkSize();
    void checkDifficulty();
    void checkEntrance(bool hard);
    void checkExits();
    void checkSealed(bool hard);
    void checkLandingSpace(bool hard);
    void checkObjects();
    void checkReachable(bool hard);
    bool hasHardVersion() const { return room_.difficulty2 > room_.difficulty1; }
    std::vector<GridPoint> openingCells() const;

    const quorvex::RoomData& room_;
    Entrance entrance_;
    std::string file_;
    std::optional<GridPoint> spawn_;
    std::vector<Problem> problems_;
};

}  // namespace levels
