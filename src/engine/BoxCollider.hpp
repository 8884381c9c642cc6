#pragma once
#include "engine/Collider.hpp"

namespace engine {

// A rectangle centred on the offset; size is full width and height in units.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {});

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    ColliderShape shape() const override;

private:
    Vec2 size_;
};

}  // namespace engine
