// Heap allocations made by the fixed step in steady play, counted by this
// binary's own global allocator: a step that allocates stalls a weak phone's
// frame now and then.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Physics.hpp"
#include "engine/Time.hpp"
#include "engine/World.hpp"
#include "game/GameFixture.hpp"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The compiler takes a replaced allocator's free for one of a `new` expression.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace quorvex::test {

namespace {

class StepAllocations : public GameFixture {
protected:
    // Allocations made by `steps` fixed steps, each as the loop runs it.
    long countSteps(int steps) {
        engine::World& world = engine::World::instance();
        allocations = 0;
        counting = true;
        for (int i = 0; i < steps; ++i) {
            world.fixedUpdate();
            engine::Physics::step(static_cast<float>(engine::Time::fixedDeltaTime));
            engine::Time::endFixedStep();
        }
        counting = false;
        return allocations;
    }
};

TEST_F(StepAllocations, SteadyPlayStepsAllocateNothing) {
    // The start room built, its neighbours launched and built, the character running.
    frames(240);
    ASSERT_TRUE(controller().character);
    EXPECT_EQ(countSteps(120), 0);
}

}  // namespace

}  // namespace quorvex::test
