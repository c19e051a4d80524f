#pragma once
// The monkey: a seeded random sequence of everything bound in the game scene
// (its buttons pressed by object name, the operations its components show
// through describe) over minutes of game time, with the draw's invariants
// checked every frame: no ball counted twice, never more counted than balls
// in play, at most one light per ball on the board, and, once the monkey
// stops and the game settles, exactly one light for every counted ball.

#include <cstdint>
#include <string>
#include <vector>

namespace tombola::bench {

class Monkey {
  public:
    struct Outcome {
        std::string failure;  // empty: everything held
        int actions = 0;
        int games = 0;    // game scenes played (buttons can start a new one)
        int counted = 0;  // balls counted over all of them
        double gameSeconds = 0;
        std::vector<std::string> log;  // the last actions, for a failure
    };

    static Outcome run(uint64_t seed, double gameSeconds);
    // Every operation name any component shows (tried on each component).
    static const std::vector<std::string>& operationNames();
};

}  // namespace tombola::bench
