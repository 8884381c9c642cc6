#include "engine/CircleCollider.hpp"

namespace engine {

CircleCollider::CircleCollider(float radius, Vec2 offset) : radius_(radius) { setOffset(offset); }

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    reshape();
}

ColliderShape CircleCollider::shape() const {
    return {ColliderShape::Kind::Circle, offset(), {}, radius_};
}

}  // namespace engine
