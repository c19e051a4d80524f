#pragma once

// Internal: turns each fixed step's set of touching pairs into enter/exit
// events by comparing it with the previous step's set.

#include <vector>

#include "body_id.hpp"

namespace tombola::engine {

struct TouchPair {
    BodyId a{};  // the trigger for trigger pairs; the smaller id for contact pairs
    BodyId b{};
    bool trigger = false;

    friend bool operator==(const TouchPair&, const TouchPair&) = default;
};

bool operator<(const TouchPair& l, const TouchPair& r);
bool operator<(BodyId l, BodyId r);

class ContactTracker {
  public:
    struct Changes {
        std::vector<TouchPair> entered;
        std::vector<TouchPair> left;  // trigger pairs only; contacts report only their start
    };

    // `current` is this step's touching pairs, in any order and possibly repeated.
    Changes update(std::vector<TouchPair> current);
    // A removed or disabled body leaves the tracked set without an exit event.
    void forget(BodyId id);
    const std::vector<TouchPair>& touching() const { return previous_; }

  private:
    std::vector<TouchPair> previous_;  // sorted, unique
};

}  // namespace tombola::engine
