/*
 * Compares this step's sorted, duplicate-free pairs with those kept from the step before: pairs
 * found only now are entered, trigger pairs found only before are left, and the new set then
 * replaces the old.
 */
#include "contact_tracker.hpp"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace tombola::engine {

bool operator<(BodyId l, BodyId r) {
    return std::tie(l.index, l.generation) < std::tie(r.index, r.generation);
}

bool operator<(const TouchPair& l, const TouchPair& r) {
    if (l.trigger != r.trigger) return l.trigger < r.trigger;
    if (!(l.a == r.a)) return l.a < r.a;
    return l.b < r.b;
}

ContactTracker::Changes ContactTracker::update(std::vector<TouchPair> current) {
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());

    Changes changes;
    // With previous {P, Q} and current {Q, R}, entered gets R and gone gets P. Both ranges must be
    // sorted by the same operator<.
    std::set_difference(current.begin(), current.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(changes.entered));
    std::vector<TouchPair> gone;
    std::set_difference(previous_.begin(), previous_.end(), current.begin(), current.end(),
                        std::back_inserter(gone));
    std::copy_if(gone.begin(), gone.end(), std::back_inserter(changes.left),
                 [](const TouchPair& p) { return p.trigger; });
    previous_ = std::move(current);
    return changes;
}

void ContactTracker::forget(BodyId id) {
    // Erasing keeps the order, so the set stays sorted for the next update.
    std::erase_if(previous_, [id](const TouchPair& p) { return p.a == id || p.b == id; });
}

}  // namespace tombola::engine
