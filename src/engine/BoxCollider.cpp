#include "engine/BoxCollider.hpp"

namespace engine {

BoxCollider::BoxCollider(Vec2 size, Vec2 offset) : size_(size) { setOffset(offset); }

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    reshape();
}

ColliderShape BoxCollider::shape() const { return {ColliderShape::Kind::Box, offset(), size_, 0}; }

}  // namespace engine
