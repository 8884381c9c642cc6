/*
 * Answers overlap, point and ray queries by running Box2D callbacks over the simulation held by
 * PhysicsWorld, and edits the table of which layers collide. In each query Box2D proposes
 * candidate fixtures, accepts filters them by trigger and layer, and the callback's return value
 * decides whether the search goes on. Hits are handed back as Collider pointers taken from the
 * fixtures' user data.
 */
#include "engine/Physics.hpp"

#include <cmath>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/detail/PhysicsWorld.hpp"

namespace engine {

namespace {

using detail::toB2;

// The cast holds only while each fixture's user data carries the address of a live Collider.
Collider& colliderOf(b2Fixture* f) {
    return *reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Triggers are Box2D sensors. The layer is read from the object at query time, so a setLayer call
// affects the very next query.
bool accepts(b2Fixture* f, std::uint32_t mask, bool includeTriggers) {
    return (includeTriggers || !f->IsSensor()) &&
           (mask & Physics::layerBit(colliderOf(f).gameObject().layer())) != 0;
}

// Collects the fixtures whose shapes overlap a circle; stops at the first
// when `all` is null.
class CircleQuery final : public b2QueryCallback {
public:
    CircleQuery(Vec2 centre, float radius, std::uint32_t mask, bool triggers,
                std::vector<Collider*>* all)
        : mask_(mask), triggers_(triggers), all_(all) {
        circle_.m_radius = radius;
        // The circle shape keeps its own centre at zero, and the transform places it in the world.
        where_.Set(toB2(centre), 0.0f);
    }
    b2AABB bounds() const {
        const b2Vec2 r{circle_.m_radius, circle_.m_radius};
        // The search box: centre (2, 3) with radius 0.5 gives (1.5, 2.5) to (2.5, 3.5).
        return {where_.p - r, where_.p + r};
    }
    bool ReportFixture(b2Fixture* f) override {
        if (!accepts(f, mask_, triggers_)) return true;
        // Box2D proposes fixtures by their enlarged bounding boxes, so the exact shapes still have
        // to be tested. Child index 0 is enough for circles and polygons, which have one child.
        // Returning true continues the search.
        if (!b2TestOverlap(&circle_, 0, f->GetShape(), 0, where_, f->GetBody()->GetTransform())) {
            return true;
        }
        first = &colliderOf(f);
        if (!all_) return false;
        all_->push_back(first);
        return true;
    }
    Collider* first = nullptr;

private:
    b2CircleShape circle_;
    b2Transform where_;
    std::uint32_t mask_;
    bool triggers_;
    std::vector<Collider*>* all_;
};

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(Vec2 p, std::uint32_t mask, bool triggers)
        : p_(toB2(p)), mask_(mask), triggers_(triggers) {}
    bool ReportFixture(b2Fixture* f) override {
        // A bounding box can contain the point when the shape doesn't, hence TestPoint.
        if (!accepts(f, mask_, triggers_) || !f->TestPoint(p_)) return true;
        hit = &colliderOf(f);
        return false;
    }
    Collider* hit = nullptr;

private:
    b2Vec2 p_;
    std::uint32_t mask_;
    bool triggers_;
};

// Keeps the nearest accepted fixture: returning its fraction clips the ray.
class NearestRay final : public b2RayCastCallback {
public:
    NearestRay(std::uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // -1 tells Box2D to ignore this fixture and leave the ray's length alone; 0 would end the
        // cast.
        if (!accepts(f, mask_, triggers_)) return -1.0f;
        hit = &colliderOf(f);
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        // Fixtures arrive in no particular order, but after a hit at 0.6 of the ray, anything
        // farther is cut off. Each later hit is therefore at least as near, and the last one
        // stored is the result.
        return fraction;
    }
    Collider* hit = nullptr;
    b2Vec2 point, normal;
    float fraction = 0;

private:
    std::uint32_t mask_;
    bool triggers_;
};

}  // namespace

void Physics::step(float dt) { PhysicsWorld::instance().step(dt); }

Collider* Physics::overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask,
                                 bool includeTriggers) {
    // With no list the query ends at the first overlap found, which isn't necessarily the nearest.
    CircleQuery q(centre, radius, layerMask, includeTriggers, nullptr);
    PhysicsWorld::instance().world().QueryAABB(&q, q.bounds());
    return q.first;
}

int Physics::overlapCircleAll(Vec2 centre, float radius, std::uint32_t layerMask,
                              std::vector<Collider*>& hits, bool includeTriggers) {
    hits.clear();
    CircleQuery q(centre, radius, layerMask, includeTriggers, &hits);
    PhysicsWorld::instance().world().QueryAABB(&q, q.bounds());
    return static_cast<int>(hits.size());
}

Collider* Physics::overlapPoint(Vec2 point, std::uint32_t layerMask, bool includeTriggers) {
    PointQuery q(point, layerMask, includeTriggers);
    const b2Vec2 p = toB2(point);
    // A box of zero size is enough to find every fixture whose bounds contain the point.
    PhysicsWorld::instance().world().QueryAABB(&q, {p, p});
    return q.hit;
}

RaycastHit Physics::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                            bool includeTriggers) {
    RaycastHit result;
    const float length = direction.length();
    // Avoids dividing by zero and casting a ray of no length, which Box2D asserts against. The
    // negated comparison also turns away a NaN distance.
    if (length <= 0 || !(distance > 0)) return result;
    // Scales the direction to the wanted length: (3, 4) has length 5, so distance 10 ends the ray
    // at origin + (6, 8).
    const Vec2 end = origin + direction * (distance / length);
    NearestRay ray(layerMask, includeTriggers);
    PhysicsWorld::instance().world().RayCast(&ray, toB2(origin), toB2(end));
    if (!ray.hit) return result;
    result.hit = true;
    result.collider = ray.hit;
    result.object = &ray.hit->gameObject();
    result.point = {ray.point.x, ray.point.y};
    result.normal = {ray.normal.x, ray.normal.y};
    // The fraction is relative to the whole segment, which is distance long: 0.25 of 10 units is
    // 2.5.
    result.distance = ray.fraction * distance;
    return result;
}

// Changes the pair in both rows, so layersCollide gives the same answer in either order: for
// layers 2 and 5, bit 5 of row 2 and bit 2 of row 5. Row and bit are clamped alike, so layer 40
// edits layer 31.
void Physics::setLayerCollision(int a, int b, bool collide) {
    auto& masks = PhysicsWorld::instance().contacts().layerMasks;
    const auto ia = static_cast<std::size_t>(clampLayer(a));
    const auto ib = static_cast<std::size_t>(clampLayer(b));
    if (collide) {
        masks[ia] |= layerBit(b);
        masks[ib] |= layerBit(a);
    } else {
        masks[ia] &= ~layerBit(b);
        masks[ib] &= ~layerBit(a);
    }
    // Contacts that already exist were filtered under the old masks, so they have to be filtered
    // again.
    PhysicsWorld::instance().refilterAll();
}

bool Physics::layersCollide(int a, int b) {
    const auto ia = static_cast<std::size_t>(clampLayer(a));
    return (PhysicsWorld::instance().contacts().layerMasks[ia] & layerBit(b)) != 0;
}

void Physics::reset() { PhysicsWorld::instance().reset(); }

int Physics::bodyCount() { return PhysicsWorld::instance().world().GetBodyCount(); }

}  // namespace engine
