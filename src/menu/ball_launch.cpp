/*
 * A coroutine that releases the balls one by one and then loads the game scene.
 */
#include "menu/ball_launch.hpp"

#include <vector>

#include "core/ball_mass.hpp"
#include "engine/bodies/rigid_body.hpp"

namespace tombola {

using namespace engine;

namespace {

constexpr double kBallInterval = 0.1;
constexpr double kFlightTime = 3.0;
constexpr float kLaunchForce = 20000.0f;

}  // namespace

Task launchBallsThenPlay(Engine& eng, Ref<Object> balls, ThrownMasses masses) {
    // The balls are copied first: the list must not change under the waits.
    std::vector<Ref<Object>> thrown;
    if (balls)
        for (auto& child : balls->children()) thrown.emplace_back(child.get());
    for (auto& ball : thrown) {
        // A ball may be gone by its turn, so its reference is tested again. The wait below runs
        // regardless: ten entries take 10 * 0.1 + 3.0 = 4.0 in all.
        if (ball)
            if (auto* rb = ball->get<RigidBody>()) {
                if (masses == ThrownMasses::Drawn) rb->setMass(drawBallMass(eng.rng()));
                rb->setKinematic(false);
                rb->addForce({0, kLaunchForce, 0});
            }
        co_await wait(kBallInterval);
    }
    co_await wait(kFlightTime);
    eng.loadScene("juego");
}

}  // namespace tombola
