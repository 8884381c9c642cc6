#pragma once
#include <string_view>

#include "engine/Templates.hpp"
#include "player/RunnerGame.hpp"
#include "ui/InGamePopup.hpp"

namespace quorvex::test {

// The runner's game with room objects put straight into the first room, at
// the top-left corner of a cell (the builder's placement), and the popup.
class DeathGame : public RunnerGame {
protected:
    engine::GameObject& place(std::string_view prefab, int column, int row) {
        const engine::ObjectTemplate* t = engine::Templates::find(prefab);
        EXPECT_NE(t, nullptr) << prefab;
        return t->instantiate({column * 0.25f, -row * 0.25f, 0}, controller().currentRoom.get());
    }
    InGamePopup& popup() { return *dynamic_cast<InGamePopup*>(controller().popup.get()); }
};

// A box room with the character at `column` of `row`.
inline Layout boxRoomWithHeroAt(int column, int row) {
    std::vector<std::string> active(static_cast<std::size_t>(row) + 1, "..............");
    active.back()[static_cast<std::size_t>(column)] = '@';
    return boxRoom(active);
}

}  // namespace quorvex::test
