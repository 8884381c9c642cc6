#pragma once

namespace engine {

// Surface response of a collider. A value: colliders that share a material
// (every wall of a room) each hold a copy of the same one.
struct PhysicsMaterial {
    // Coulomb friction, 0 = ice. Two touching surfaces combine as the square
    // root of the product of theirs.
    float friction = 0.4f;
    // Restitution, 0 = no bounce, 1 = elastic. Two surfaces combine as the
    // larger of the two.
    float bounciness = 0.0f;
};

}  // namespace engine
