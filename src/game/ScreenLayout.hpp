#pragma once

namespace quorvex {

// An interface piece whose place or size follows the screen's shape. It lays
// itself out when it is made; the controller lays out every one under the
// view again when the screen changes shape, after it has sized the camera.
class ScreenLayout {
public:
    virtual ~ScreenLayout() = default;
    virtual void layOut() = 0;
};

}  // namespace quorvex
