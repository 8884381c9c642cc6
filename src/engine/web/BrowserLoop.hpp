#pragma once
#include <functional>

namespace engine::web {

// A page may not block: the browser calls `frame` once per display refresh
// from here on, and the call returns to the browser at once (the caller's
// stack frame and everything on it stay alive). When the page is hidden (a
// background tab, a phone's home screen) the browser stops calling it;
// `hidden` runs just before the first frame after that.
[[noreturn]] void runEveryFrame(std::function<void()> frame, std::function<void()> hidden);

}  // namespace engine::web
