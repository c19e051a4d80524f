#include "drum/recupera_bola.hpp"

#include "engine/bodies/rigid_body.hpp"

namespace tombola {

using namespace engine;

void RecuperaBola::recover(Object& ball) {
    if (ball.tag() != "bola" || !bombo) return;
    auto* rb = ball.get<RigidBody>();
    if (rb) {
        rb->setKinematic(true);
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    ball.setPosition(bombo->position());
    if (rb) rb->setKinematic(false);
    ++recuperadas;
}

}  // namespace tombola
