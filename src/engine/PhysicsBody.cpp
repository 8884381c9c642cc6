/*
 * Keeps a Box2D body and the GameObject it stands for in agreement, in both directions. Before a
 * physics step followObject compares the object's world transform with `synced`, the last one both
 * sides shared, and passes differences on through moveTo and refreshShapes; after the step
 * writeBack stores the solved pose in the object and renews `synced`. Colliders join through
 * attach, which bakes their scale into a fixture, and `attached` remembers the frame and layer
 * each was added with, so that later changes are noticed.
 */
#include "engine/detail/PhysicsBody.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Collider.hpp"
#include "engine/GameObject.hpp"
#include "engine/Rigidbody.hpp"

namespace engine::detail {

namespace {

constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
// A rebuilt shape this close to the fixture's current one is the same shape:
// replacing the fixture would end and restart its contacts for nothing (a
// character mirroring its centred box, a rotation's rounding).
constexpr float shapeTolerance = 1e-5f;  // units

// Exact comparison: the slightest difference counts as a change. The tolerance comes later, on the
// finished shapes.
bool samePlanar(const Transform2D& p, const Transform2D& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

bool sameLinear(const Transform2D& p, const Transform2D& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d;
}

// Position and rotation of a world transform, without its scale: the frame a
// Box2D body can take.
Transform2D rigidPart(const Transform2D& w) {
    return Transform2D::fromTRS({w.tx, w.ty, 0}, w.rotationDegrees(), {1, 1, 1});
}

bool near(b2Vec2 p, b2Vec2 q) {
    return std::abs(p.x - q.x) <= shapeTolerance && std::abs(p.y - q.y) <= shapeTolerance;
}

struct BuiltShape {
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;  // null when degenerate
};

// The collider's outline in body space. Sides shorter than Box2D's linear
// slop would be welded away, so such a box (or a zero radius) is no shape.
BuiltShape buildShape(const ColliderShape& s, const Transform2D& frame) {
    BuiltShape out;
    if (s.kind == ColliderShape::Kind::Circle) {
        // A Box2D circle can't become an ellipse, so uneven scaling takes the longer axis: radius
        // 0.5 under a scale of (2, 3) becomes 1.5.
        const float scale =
            std::max(Vec2{frame.a, frame.b}.length(), Vec2{frame.c, frame.d}.length());
        const float r = std::abs(s.radius) * scale;
        if (r <= 0) return out;
        out.circle.m_p = toB2(frame.apply(s.offset));
        out.circle.m_radius = r;
        out.shape = &out.circle;
        return out;
    }
    // The sides are measured after the transform, so scale and shear count. The area test catches
    // what the lengths miss: two long sides sheared until they are almost parallel.
    const Vec2 ex = frame.applyVector({s.size.x, 0});
    const Vec2 ey = frame.applyVector({0, s.size.y});
    const float area = std::abs(ex.x * ey.y - ex.y * ey.x);
    if (ex.length() < b2_linearSlop || ey.length() < b2_linearSlop ||
        area < b2_linearSlop * b2_linearSlop) {
        return out;
    }
    const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    // Set builds the convex hull itself, so a mirrored frame, which reverses the order of the
    // corners, still gives a valid polygon.
    const b2Vec2 corners[4] = {
        toB2(frame.apply(s.offset + Vec2{-hx, -hy})), toB2(frame.apply(s.offset + Vec2{hx, -hy})),
        toB2(frame.apply(s.offset + Vec2{hx, hy})), toB2(frame.apply(s.offset + Vec2{-hx, hy}))};
    out.polygon.Set(corners, 4);
    out.shape = &out.polygon;
    return out;
}

// Two absent shapes are the same, so a collider that stays degenerate is left alone, while one
// that gains or loses its shape counts as changed.
bool sameShape(const b2Shape* built, const b2Fixture* fixture) {
    if (!built || !fixture) return built == nullptr && fixture == nullptr;
    const b2Shape* old = fixture->GetShape();
    if (built->GetType() != old->GetType()) return false;
    if (built->GetType() == b2Shape::e_circle) {
        const auto* p = static_cast<const b2CircleShape*>(built);
        const auto* q = static_cast<const b2CircleShape*>(old);
        return near(p->m_p, q->m_p) && std::abs(p->m_radius - q->m_radius) <= shapeTolerance;
    }
    const auto* p = static_cast<const b2PolygonShape*>(built);
    const auto* q = static_cast<const b2PolygonShape*>(old);
    if (p->m_count != q->m_count) return false;
    for (int i = 0; i < p->m_count; ++i) {
        if (!near(p->m_vertices[i], q->m_vertices[i])) return false;
    }
    return true;
}

// Brings an angle into [-pi, pi], the shorter way round: turning from 3.0 to -3.0 is -6.0, which
// becomes about 0.28.
float wrapRadians(float a) { return std::remainder(a, 2.0f * std::numbers::pi_v<float>); }

}  // namespace

// Maps the collider's local space to body space by way of the world. The body has no scale, so the
// scale stays in the frame and ends up in the shape: an anchor at (5, 0) scaled by 2 gives its own
// collider a scale of 2 and no offset.
Transform2D PhysicsBody::frameOf(const Collider& collider, const Transform2D& anchorWorld) const {
    const GameObject& owner = collider.gameObject();
    const Transform2D world = &owner == anchor ? anchorWorld : owner.worldTransform();
    return rigidPart(anchorWorld).inverse() * world;
}

// Returns null for a degenerate shape; the collider then stays in `attached` without a fixture,
// which is why the other methods test for null. The fixture's user data is the collider's address,
// so the collider has to be detached before it dies.
b2Fixture* PhysicsBody::makeFixture(const Collider& collider, const Transform2D& frame) {
    const BuiltShape built = buildShape(collider.shape(), frame);
    if (!built.shape) return nullptr;
    b2FixtureDef def;
    def.shape = built.shape;
    def.friction = collider.material().friction;
    def.restitution = collider.material().bounciness;
    def.density = 1.0f;  // kilograms per square unit; Rigidbody::setMass overrides the sum
    def.isSensor = collider.isTrigger();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    return body->CreateFixture(&def);
}

void PhysicsBody::attach(Collider& collider) {
    const Transform2D frame = frameOf(collider, anchor->worldTransform());
    attached.push_back(
        {&collider, makeFixture(collider, frame), frame, collider.gameObject().layer()});
    collider.body_ = this;
    // Box2D recomputes the body's mass from the densities when a fixture comes or goes, so the
    // rigidbody has to apply its own afterwards.
    if (rigidbody) rigidbody->applyMass();
}

void PhysicsBody::detach(Collider& collider) {
    auto it = std::find_if(attached.begin(), attached.end(),
                           [&](const Attached& a) { return a.collider == &collider; });
    if (it == attached.end()) return;
    if (it->fixture) body->DestroyFixture(it->fixture);
    attached.erase(it);
    collider.body_ = nullptr;
    if (rigidbody) rigidbody->applyMass();
}

// The collider's entry moves to the end of `attached`, so this must not be called while walking
// that list.
void PhysicsBody::rebuild(Collider& collider) {
    detach(collider);
    attach(collider);
}

void PhysicsBody::applyMaterial(const Collider& collider) {
    for (Attached& a : attached) {
        if (a.collider != &collider || !a.fixture) continue;
        a.fixture->SetFriction(collider.material().friction);
        a.fixture->SetRestitution(collider.material().bounciness);
        // Contacts mix their surfaces once, when they start.
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            if (e->contact->GetFixtureA() == a.fixture || e->contact->GetFixtureB() == a.fixture) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
        }
    }
}

void PhysicsBody::refreshShapes(const Transform2D& anchorWorld, bool anchorChanged) {
    bool rebuilt = false;
    for (Attached& a : attached) {
        const bool onAnchor = &a.collider->gameObject() == anchor;
        // A collider on the anchor travels with the body, so a change of position alone can't
        // alter its frame.
        if (onAnchor && !anchorChanged) continue;
        const Transform2D frame = frameOf(*a.collider, anchorWorld);
        if (samePlanar(frame, a.frame)) continue;
        // Stored even when the fixture stays. The new shape is compared with the fixture itself,
        // not with the previous frame, so many tiny changes can't add up unnoticed.
        a.frame = frame;
        const BuiltShape built = buildShape(a.collider->shape(), frame);
        if (sameShape(built.shape, a.fixture)) continue;
        if (a.fixture) body->DestroyFixture(a.fixture);
        a.fixture = makeFixture(*a.collider, frame);
        rebuilt = true;
    }
    if (rebuilt && rigidbody) rigidbody->applyMass();
}

void PhysicsBody::moveTo(const Transform2D& world, float dt) {
    const b2Vec2 target{world.tx, world.ty};
    const float angle = world.rotationDegrees() * degToRad;
    if (fresh || !rigidbody || rigidbody->type() != Rigidbody::Type::Kinematic) {
        body->SetTransform(target, angle);
        // A sleeping crate put in mid-air falls.
        if (rigidbody && rigidbody->type() == Rigidbody::Type::Dynamic) body->SetAwake(true);
        return;
    }
    // Travel instead of jumping, so that what stands on the body is carried
    // and what is in its way is pushed.
    ownVelocity = body->GetLinearVelocity();
    ownSpin = body->GetAngularVelocity();
    driven = true;
    // The speed that covers the distance in one step: 0.5 units with a dt of 0.02 is 25 units per
    // second. dt must be positive, which PhysicsWorld::step ensures.
    body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
    body->SetAngularVelocity(wrapRadians(angle - body->GetAngle()) / dt);
}

void PhysicsBody::followObject(float dt) {
    const Transform2D world = anchor->worldTransform();
    const bool linearChanged = !sameLinear(world, synced);
    if (!samePlanar(world, synced)) {
        // A change of scale alone is not a move: it may replace fixtures below, but it must not
        // set the body's position or wake it.
        const bool moved = world.tx != synced.tx || world.ty != synced.ty ||
                           world.rotationDegrees() != synced.rotationDegrees();
        synced = world;
        if (moved) moveTo(world, dt);
    }
    bool childColliders = false;
    for (Attached& a : attached) {
        const GameObject& owner = a.collider->gameObject();
        childColliders = childColliders || &owner != anchor;
        // Box2D keeps its filter decision for an existing contact until Refilter asks for a new
        // one.
        if (owner.layer() != a.layer) {
            a.layer = owner.layer();
            if (a.fixture) a.fixture->Refilter();
        }
    }
    // Colliders on descendants may have moved on their own.
    if (linearChanged || childColliders) refreshShapes(world, linearChanged);
}

void PhysicsBody::writeBack() {
    fresh = false;
    // The object already stands at the target, so its transform is left alone. The body gets back
    // the velocities it had before moveTo, or it would keep travelling in the next step.
    if (driven) {
        driven = false;
        body->SetLinearVelocity(ownVelocity);
        body->SetAngularVelocity(ownSpin);
        return;
    }
    if (!rigidbody || rigidbody->type() == Rigidbody::Type::Static || !body->IsAwake()) return;
    const b2Vec2 p = body->GetPosition();
    const Transform2D before = anchor->worldTransform();
    anchor->setPosition({p.x, p.y, before.tz});
    if (!rigidbody->fixedRotation()) {
        // Applied as a difference because Box2D angles run on past a full turn: a body at 370
        // degrees and an object at 10 differ by 360, which wraps to 0.
        float delta = body->GetAngle() / degToRad - before.rotationDegrees();
        delta = std::remainder(delta, 360.0f);
        // Under a mirrored parent a local turn shows the other way round.
        const GameObject* parent = anchor->parent();
        if (parent) {
            const Transform2D pw = parent->worldTransform();
            if (pw.a * pw.d - pw.b * pw.c < 0) delta = -delta;
        }
        anchor->setLocalRotation(anchor->localRotation() + delta);
    }
    // Read back from the object, not taken from the body: followObject compares exactly, and
    // rounding on the way through the parents would look like a move.
    synced = anchor->worldTransform();
}

}  // namespace engine::detail
