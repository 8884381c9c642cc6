#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Resources.hpp"

namespace engine {

class GameObject;

// Frame `index` of `frames`, or null outside the list (negative or past its end).
const Sprite* frameAt(const FrameList& frames, std::ptrdiff_t index);
// What a display shows before its animation starts: the first frame, or
// nothing for an empty (missing) list.
inline const Sprite* firstFrame(const FrameList& frames) { return frameAt(frames, 0); }

// Shows one sprite at its object's world transform. Drawn by sorting layer,
// then sorting order (higher in front), then depth (farther first), then
// creation order.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite) : sprite_(sprite) {}
    ~SpriteRenderer() override;

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* sprite) { sprite_ = sprite; }
    // Shows frame `index` of `frames`. An index outside the list changes
    // nothing: an animation that runs past a shorter list holds its last
    // shown frame instead of going blank.
    void showFrame(const FrameList& frames, std::ptrdiff_t index);
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // A hidden display keeps its place but draws nothing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    // A still display is expected to keep its place and look from frame to
    // frame (a wall, a backdrop): the renderer may draw it into a picture of
    // its layer. One that changes anyway is drawn by itself until it keeps still.
    bool still() const { return still_; }
    void setStill(bool still) { still_ = still; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Renderer;
    const Sprite* sprite_ = nullptr;
    Color color_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool enabled_ = true;
    bool flipX_ = false;
    bool still_ = false;
    std::int32_t drawSlot_ = -1;
};

// Shows frame `index` on the display of `o`, if there is an object with one
// (SpriteRenderer::showFrame).
void showFrame(GameObject* o, const FrameList& frames, std::ptrdiff_t index);

}  // namespace engine
