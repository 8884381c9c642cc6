#pragma once
#include "engine/Vec.hpp"

namespace engine {

// A 2D affine transform with a depth offset: translate * rotate * scale.
// Composition through parents gives world values; a negative x scale anywhere
// in the chain mirrors everything below it.
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
    float tx = 0, ty = 0, tz = 0;
    float sz = 1;

    static Transform2D fromTRS(Vec3 position, float degrees, Vec3 scale);
    Transform2D operator*(const Transform2D& local) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Transform2D inverse() const;

    // Decomposition with a non-negative y scale: rotation in degrees and a
    // signed x scale (negative when the chain mirrors).
    float rotationDegrees() const;
    Vec2 scale() const;
    Vec3 position() const { return {tx, ty, tz}; }
};

}  // namespace engine
