#include "engine/web/BrowserLoop.hpp"

#include <emscripten.h>

#include <utility>

namespace {
struct Loop {
    std::function<void()> frame;
    std::function<void()> hidden;
    bool wasHidden = false;
};

Loop& loop() {
    static Loop l;
    return l;
}

void callFrame() {
    Loop& l = loop();
    // Noticed between frames, acted on inside one, as device events are.
    if (l.wasHidden) {
        l.wasHidden = false;
        l.hidden();
    }
    l.frame();
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quorvexPageHidden() { loop().wasHidden = true; }

EM_JS(void, quorvexWatchVisibility, (), {
    document.addEventListener(
        "visibilitychange", function() {
            if (document.hidden) _quorvexPageHidden();
        });
});

namespace engine::web {

void runEveryFrame(std::function<void()> frame, std::function<void()> hidden) {
    loop().frame = std::move(frame);
    loop().hidden = std::move(hidden);
    quorvexWatchVisibility();
    // 0 frames per second: the display's own refresh, through the browser.
    emscripten_set_main_loop(callFrame, 0, 1);
    __builtin_unreachable();
}

}  // namespace engine::web
