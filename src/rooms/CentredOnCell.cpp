#include "rooms/CentredOnCell.hpp"

#include "engine/GameObject.hpp"

namespace quorvex {

// Along the room's axes: the object's own turn and mirroring are about its
// centre and do not move it.
void CentredOnCell::settle() {
    if (settled_) return;
    settled_ = true;
    engine::GameObject& o = gameObject();
    o.setLocalPosition(o.localPosition() + engine::Vec3{HALF_CELL, -HALF_CELL, 0});
}

}  // namespace quorvex
