/*
 * Leaves other objects alone, and neither moves nor counts while bombo is unset.
 */
#include "drum/recupera_bola.hpp"

#include "drum/return_ball.hpp"

namespace tombola {

using namespace engine;

void RecuperaBola::recover(Object& ball) {
    if (ball.tag() != "bola" || !bombo) return;
    returnBallTo(ball, bombo.get());
    ++recuperadas;
}

}  // namespace tombola
