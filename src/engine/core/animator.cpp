/*
 * Looks parameters, events and the driver up by what is set at the time of the call, and passes
 * over silently whatever is not.
 */
#include "engine/core/animator.hpp"

namespace tombola::engine {

bool Animator::readParameter(std::string_view name, double& out) const {
    // A name set both as a bool and as an integer reads as the bool.
    if (auto it = bools_.find(name); it != bools_.end()) {
        out = it->second ? 1 : 0;
        return true;
    }
    if (auto it = ints_.find(name); it != ints_.end()) {
        out = it->second;
        return true;
    }
    return false;
}

void Animator::raise(std::string_view name) {
    auto it = events_.find(name);
    if (it != events_.end() && it->second) it->second();
}

void Animator::animate(double gameDt) {
    if (driver_) driver_(*this, gameDt * speed_);
}

}  // namespace tombola::engine
