#pragma once
// An automatic game of the game scene, start to end: the game choice in the
// store, the scene loaded, automatic play pressed once the lid has closed,
// and every ball followed from the bowl to its light on the board.

#include <string>
#include <vector>

#include "headless_game.hpp"

namespace tombola::bench {

struct GameChoice {
    int balls = 75;          // 75, 90 or 100
    float drumSpeed = 2.0f;  // SaveVelocidad
    bool letters = false;    // the letters game, every letter in play (`balls` is ignored)
    // Automatic play is pressed once the heap in the stopped drum has settled
    // and its world has gone unstepped for a while (`kRestBeforePress` game
    // seconds), not as soon as the lid has closed.
    bool pressAtRest = false;
    static constexpr double kRestBeforePress = 2.0;
};

// Writes the keys of a fresh game of `choice` (keypad range 1..100 for 100).
void storeChoice(HeadlessGame& game, const GameChoice& choice);

struct GameRecord {
    bool finished = false;   // every ball drawn and lit, the game over sign up
    std::string failure;     // why not, when not
    std::vector<int> order;  // balls in the order they reached the bowl
    double gameSeconds = 0;  // from the scene load to the game's end
    double wallSeconds = 0;
    double firstBallGameSeconds = 0;
    double longestWait = 0;  // game seconds, the longest from one ball to the next
};

// Stores the choice, loads the scene and plays: the whole game, or until
// `stopAfter` balls have reached the bowl (then `finished` holds).
GameRecord playAutomatic(HeadlessGame& game, const GameChoice& choice, int stopAfter = 0);

// The balls the game draws for a choice.
int ballsInPlay(const GameChoice& choice);

}  // namespace tombola::bench
