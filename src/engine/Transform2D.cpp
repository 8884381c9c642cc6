/*
 * Builds, combines, inverts and takes apart 2D transforms whose depth is scaled and shifted apart
 * from x and y.
 */
#include "engine/Transform2D.hpp"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
}

Transform2D Transform2D::fromTRS(Vec3 position, float degrees, Vec3 scale) {
    const float r = degrees * degToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Transform2D t;
    t.a = cs * scale.x;
    t.b = sn * scale.x;
    t.c = -sn * scale.y;
    t.d = cs * scale.y;
    t.tx = position.x;
    t.ty = position.y;
    t.tz = position.z;
    t.sz = scale.z;
    return t;
}

// The right operand applies first, so a world transform is parent * local.
Transform2D Transform2D::operator*(const Transform2D& l) const {
    Transform2D t;
    t.a = a * l.a + c * l.b;
    t.b = b * l.a + d * l.b;
    t.c = a * l.c + c * l.d;
    t.d = b * l.c + d * l.d;
    t.tx = a * l.tx + c * l.ty + tx;
    t.ty = b * l.tx + d * l.ty + ty;
    t.tz = tz + sz * l.tz;
    t.sz = sz * l.sz;
    return t;
}

Transform2D Transform2D::inverse() const {
    const float det = a * d - b * c;
    // A zero determinant has no inverse; the result then sends every point to the origin.
    const float inv = det != 0 ? 1.0f / det : 0.0f;
    Transform2D t;
    t.a = d * inv;
    t.b = -b * inv;
    t.c = -c * inv;
    t.d = a * inv;
    t.tx = -(t.a * tx + t.c * ty);
    t.ty = -(t.b * tx + t.d * ty);
    t.sz = sz != 0 ? 1.0f / sz : 0.0f;
    t.tz = -tz * t.sz;
    return t;
}

float Transform2D::rotationDegrees() const {
    // The y axis (c, d) = sy * (-sin, cos) with sy >= 0 carries the rotation.
    float deg = std::atan2(-c, d) / degToRad;
    // Folds -180 onto 180, giving a half turn one value.
    if (deg <= -180.0f) deg += 360.0f;
    return deg;
}

Vec2 Transform2D::scale() const {
    const float r = rotationDegrees() * degToRad;
    const float sy = std::sqrt(c * c + d * d);
    // Projects the x column onto the rotated x axis to keep the sign: scale (-2, 3) at 90 degrees
    // has b = -2, so sx is -2.
    const float sx = a * std::cos(r) + b * std::sin(r);
    return {sx, sy};
}

}  // namespace engine
