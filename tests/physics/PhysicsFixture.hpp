/*
 * Builds small physics scenes in the engine's shared world, advances them by fixed steps and
 * records the contact callbacks they cause. The builders stack up: a body is a box with a
 * Rigidbody, and a box is a placed object with a collider. Engine state is reset before and after
 * each test, because the world is global and would otherwise carry over.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.hpp"
#include "engine/BoxCollider.hpp"
#include "engine/CircleCollider.hpp"
#include "engine/Physics.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/World.hpp"

namespace physics_test {

using engine::Vec2;
using engine::Vec3;

// Sixty steps make one second; the distances and speeds the tests expect rest on this.
constexpr float dt = 1.0f / 60.0f;

// Notes every contact callback its object receives.
struct ContactLog : engine::Component {
    struct Entry {
        std::string kind;
        engine::GameObject* other;
        engine::Collider* otherCollider;
        std::string label;
        Vec2 normal;
    };
    std::vector<Entry> entries;
    int count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    void note(const char* kind, const engine::Contact& c) {
        // The label is copied into a string the entry owns. The two pointers are stored as they
        // are and don't keep their objects alive.
        entries.push_back({kind, c.other, c.otherCollider, std::string(c.otherLabel), c.normal});
    }
    void onCollisionEnter(const engine::Contact& c) override { note("enter", c); }
    void onCollisionStay(const engine::Contact& c) override { note("stay", c); }
    void onTriggerEnter(const engine::Contact& c) override { note("trigger", c); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() { engine::App::resetForTests(); }

    static engine::GameObject& object(const std::string& name, Vec2 at,
                                      engine::GameObject* parent = nullptr) {
        engine::GameObject& o = engine::World::instance().create(name, parent);
        // Set after parenting and in world space, so `at` means the same place with or without a
        // parent.
        o.setPosition({at.x, at.y, 0});
        return o;
    }
    // A box collider at `at`; a wall unless a body type is given.
    static engine::GameObject& box(const std::string& name, Vec2 at, Vec2 size) {
        engine::GameObject& o = object(name, at);
        o.add<engine::BoxCollider>(size);
        return o;
    }
    static engine::GameObject& body(
        const std::string& name, Vec2 at, Vec2 size,
        engine::Rigidbody::Type type = engine::Rigidbody::Type::Dynamic) {
        engine::GameObject& o = box(name, at, size);
        // The collider is already there as a wall and is taken over by the new Rigidbody.
        o.add<engine::Rigidbody>().setType(type);
        return o;
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) engine::Physics::step(dt);
    }
};

}  // namespace physics_test
