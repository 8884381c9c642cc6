#pragma once
#include <cstdint>
#include <vector>

#include "engine/Vec.hpp"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    bool hit = false;
    Collider* collider = nullptr;  // null when nothing was hit
    GameObject* object = nullptr;  // the collider's object
    Vec2 point;
    Vec2 normal;         // unit normal of the surface that was hit
    float distance = 0;  // from the ray's origin to `point`, in units
};

// The physics service over the game's scene objects. Bodies and colliders are
// components (Rigidbody, BoxCollider, CircleCollider); this class steps them
// and answers queries.
//
// Queries see bodies where the last step left them: an object moved by code
// since then is found at its old place until the next step (a collider that
// joined since is found where its object was when it joined).
// A layer mask has bit n set for layer n (see layerBit). Triggers count in
// queries unless `includeTriggers` is false. A shape that contains a ray's
// origin is not hit by that ray.
class Physics {
public:
    static constexpr std::uint32_t allLayers = 0xFFFFFFFFu;
    static constexpr int layerCount = 32;
    // Layers outside 0..31 count as the nearest valid one.
    static constexpr int clampLayer(int layer) {
        return layer < 0 ? 0 : layer >= layerCount ? layerCount - 1 : layer;
    }
    static constexpr std::uint32_t layerBit(int layer) { return 1u << clampLayer(layer); }

    // Units per second squared; read at every step.
    static constexpr Vec2 defaultGravity{0.0f, -9.81f};
    static inline Vec2 gravity = defaultGravity;

    // One physics step of dt seconds (none when dt <= 0), run by the game loop once per fixed
    // step after World::fixedUpdate. Brings the bodies to where code put
    // their objects, simulates, writes moving bodies back to their objects,
    // then delivers the step's contact callbacks (see Collider).
    static void step(float dt);

    // Any collider overlapping the circle, or null. Boxes count with the
    // skin Box2D keeps round polygons (0.01 units), so a probe finds the
    // ground a body rests on.
    static Collider* overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask,
                                   bool includeTriggers = true);
    // Every collider overlapping the circle, into `hits` (cleared first; kept
    // by the caller so repeated probes do not allocate). Returns the count.
    static int overlapCircleAll(Vec2 centre, float radius, std::uint32_t layerMask,
                                std::vector<Collider*>& hits, bool includeTriggers = true);
    // Any collider containing the point, or null.
    static Collider* overlapPoint(Vec2 point, std::uint32_t layerMask, bool includeTriggers = true);
    // The nearest collider along the ray, at most `distance` units from the
    // origin. `direction` need not be unit length; a zero one hits nothing.
    static RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                              bool includeTriggers = true);

    // Whether colliders on layers a and b touch each other (default: all
    // pairs do). Applies at once to pairs already touching.
    static void setLayerCollision(int a, int b, bool collide);
    static bool layersCollide(int a, int b);

    // Back to defaults: gravity, every layer pair colliding, an empty
    // simulation. Bodies of objects still active are rebuilt in it.
    static void reset();

    // Bodies in the simulation: one per active Rigidbody plus one per enabled
    // collider of an active object without a Rigidbody above it.
    static int bodyCount();
};

}  // namespace engine
