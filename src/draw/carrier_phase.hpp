#pragma once
// Where the bowl's carrier is on a ball's trip. Scripts read the phase as its
// number (`field Cuenco.moverOn`), so the numbers stay as they are.

namespace tombola {

enum class CarrierPhase : int {
    Idle = 0,           // waits at the bowl with no ball
    ToFirstBend = 1,    // carries the ball up to the first bend
    ToSecondBend = 2,   // on to the second bend, where it turns to face the camera
    ToCamera = 3,       // grows and comes up to the camera
    ToBoard = 4,        // the resting ball goes to its cell on the board
    AtCamera = 5,       // the ball rests in front of the camera; a tap sends it on
    Landed = 6,         // a ball landed in the bowl and is being called
    TappedToBoard = 7,  // a tapped ball flies, hidden, straight to its cell
};

}  // namespace tombola
