#include "drum/return_ball.hpp"

#include "engine/bodies/rigid_body.hpp"

namespace tombola {

using namespace engine;

void returnBallTo(Object& ball, const Object* point) {
    // Held still while it moves, so it arrives with no speed and pushes nothing.
    auto* rb = ball.get<RigidBody>();
    if (rb) {
        rb->setKinematic(true);
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    if (point) ball.setPosition(point->position());
    if (rb) rb->setKinematic(false);
}

}  // namespace tombola
