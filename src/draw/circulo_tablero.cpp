#include "draw/circulo_tablero.hpp"

#include "drum/drum_speed.hpp"
#include "engine/core/engine.hpp"

namespace tombola {

void CirculoTablero::Start() {
    // Game time runs at the drum speed; the ring's own clock runs against it.
    if (luz) luz->setSpeed(1.0f / storedDrumSpeed(engine().store()));
}

}  // namespace tombola
