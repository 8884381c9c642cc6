#pragma once
#include "engine/Collider.hpp"

namespace engine {

// A circle round the offset. Under a non-uniform scale it stays round, with
// the radius scaled by the larger of the two scale factors.
class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f, Vec2 offset = {});

    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    ColliderShape shape() const override;

private:
    float radius_;
};

}  // namespace engine
