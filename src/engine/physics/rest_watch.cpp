/*
 * Counts runs of quiet steps and of passed windows. For each fixed step, stepped() comes before
 * windowClosed(), because windowDue() reads the count it advances.
 */
#include "rest_watch.hpp"

namespace tombola::engine {

void RestWatch::stepped(float fastestSpeed, float fastestSpin, bool kinematicMoved) {
    speed_ = fastestSpeed;
    spin_ = fastestSpin;
    // Written as a negated less-than, so a NaN speed or spin ends the run too.
    if (kinematicMoved || !(fastestSpeed < kStillSpeed) || !(fastestSpin < kStillSpin))
        quiet_ = 0;
    else if (quiet_ < kQuietSteps)
        ++quiet_;
    if (kinematicMoved || !(fastestSpeed < kJostleSpeed) || !(fastestSpin < kJostleSpin)) {
        settled_ = 0;
        windowSteps_ = -1;
    } else if (windowSteps_ >= 0) {
        ++windowSteps_;
    }
}

void RestWatch::windowClosed(float largestMove, float largestTurn) {
    if (largestMove < kSettledMove && largestTurn < kSettledTurn) {
        if (settled_ < kSettledWindows) ++settled_;
    } else {
        settled_ = 0;
    }
    windowSteps_ = -1;
}

}  // namespace tombola::engine
