#include "rest_watch.hpp"

namespace tombola::engine {

void RestWatch::stepped(float fastestSpeed, float fastestSpin, bool kinematicMoved) {
    speed_ = fastestSpeed;
    spin_ = fastestSpin;
    if (kinematicMoved || !(fastestSpeed < kStillSpeed) || !(fastestSpin < kStillSpin))
        quiet_ = 0;
    else if (quiet_ < kQuietSteps)
        ++quiet_;
}

}  // namespace tombola::engine
