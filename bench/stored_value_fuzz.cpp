/*
 * Fills a settings store with random values drawn from a seed, then plays the game scene over it
 * and reports what went wrong. The same seed drives both the stored state and the game. The store
 * is filled before the scene is loaded, so the scene starts from the random values. The frame loop
 * presses the automatic button once and checks the counted ball and the time scale; the checks on
 * total time and total count wait until the loop is over. A failure text ends the loop and skips
 * those last checks.
 */
#include "stored_value_fuzz.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "game/toque.hpp"
#include "headless_game.hpp"

namespace tombola::bench {

namespace {

int32_t randomInt(std::mt19937_64& rng) {
    static constexpr int32_t kEdges[] = {std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max(),
                                         -1000000,
                                         -101,
                                         -2,
                                         -1,
                                         0,
                                         1,
                                         2,
                                         3,
                                         4,
                                         5,
                                         6,
                                         9,
                                         10,
                                         11,
                                         26,
                                         27,
                                         74,
                                         75,
                                         76,
                                         89,
                                         90,
                                         91,
                                         99,
                                         100,
                                         101,
                                         1000000};
    // Each source gets a quarter of the draws: the edge list, any 32-bit value, the small numbers
    // 0 to 7, and -5 to 204. The last range covers the ball numbers with some misses on both
    // sides: a remainder of 0 gives -5 and 209 gives 204.
    switch (rng() % 4) {
        case 0:
            return kEdges[rng() % std::size(kEdges)];
        case 1:
            return static_cast<int32_t>(rng());
        case 2:
            return static_cast<int32_t>(rng() % 8);
        default:
            return static_cast<int32_t>(static_cast<int64_t>(rng() % 210) - 5);
    }
}

float randomFloat(std::mt19937_64& rng) {
    static constexpr float kEdges[] = {std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       0.0f,
                                       -0.0f,
                                       -1.0f,
                                       1e-30f,
                                       1e6f,
                                       1e30f,
                                       0.05f,
                                       0.5f,
                                       2.0f,
                                       10.0f,
                                       11.0f};
    // Half of the floats are edge values, including NaN and the infinities, which the uniform
    // range in the other half can never produce.
    if (rng() % 2) return kEdges[rng() % std::size(kEdges)];
    return std::uniform_real_distribution<float>(-100.0f, 100.0f)(rng);
}

void put(engine::SettingsStore::Batch& b, std::string_view key, keys::Kind kind,
         std::mt19937_64& rng) {
    // Now and then a value of the other kind, which reads as absent.
    if (rng() % 10 == 0) kind = kind == keys::Kind::Int ? keys::Kind::Float : keys::Kind::Int;
    // The value is drawn after the kind may have been swapped, so it fits the setter that stores
    // it.
    if (kind == keys::Kind::Int)
        b.setInt(key, randomInt(rng));
    else
        b.setFloat(key, randomFloat(rng));
}

}  // namespace

void StoredValueFuzz::fill(engine::SettingsStore& store, uint64_t seed) {
    // Everything in fill draws from this one generator in a fixed order. Adding, removing or
    // moving a draw changes the state that follows for a given seed, so a failing seed noted
    // earlier would no longer give the same state.
    std::mt19937_64 rng(seed);
    store.batch([&](engine::SettingsStore::Batch& b) {
        // About one fixed key in eight is not written, so that absent values are tried as well as
        // odd ones.
        for (const auto& k : keys::fixed_keys)
            if (rng() % 8 != 0) put(b, k.name, k.kind, rng);
        // The series: now a plausible saved draw, now noise.
        const bool noise = rng() % 2;
        // With noise each ball's key is written; without it about one in five is, leaving the rest
        // absent as in a draw under way.
        for (int n = 0; n <= kMaxBall; ++n)
            if (noise || rng() % 5 == 0) put(b, keys::ContinuaNumero(n), keys::Kind::Int, rng);
        for (int i = 0; i < kLetterCount; ++i)
            if (rng() % 3 == 0) put(b, keys::EliminaLetra(i), keys::Kind::Int, rng);
        for (int i = 0; i < kLastTenSlots; ++i)
            if (rng() % 2 == 0) put(b, keys::GuardaNumeDiez(i), keys::Kind::Int, rng);
    });
}

StoredValueFuzz::Outcome StoredValueFuzz::run(uint64_t seed, double gameSeconds) {
    Outcome out;
    const auto wallStart = std::chrono::steady_clock::now();
    HeadlessGame game(seed);
    fill(game.store(), seed);
    if (!game.load("juego")) {
        out.failure = "the game scene did not load";
        return out;
    }
    std::set<int> counted;
    int last = Cuenco::cuentaBolas;
    // The scene may resume a saved draw, so the count need not start at 0. The final check uses
    // the difference: from 40 to 60 is 20 balls counted in this run.
    const int atStart = last;
    bool pressed = false;
    // Real frames, each bounded: a game that stops its clock or runs away
    // shows as too little or too much game time for the frames run.
    const int frames = static_cast<int>(gameSeconds / game.frameDt() / 0.1) + 1;
    for (int f = 0; f < frames && game.scene().time() < gameSeconds; ++f) {
        game.frame();
        // The engine's scene pointer is tested before the scene is asked for its name. Leaving
        // juego ends the run without a fault, and the final checks are then skipped.
        if (!game.engine().scene() || game.scene().name() != "juego")
            break;  // a button left the game
        // The press is tried once, at the first frame from 7 s of game time on; pressed is set
        // even if no Toque was found.
        if (!pressed && game.scene().time() >= 7.0) {
            if (auto* toque = game.component<Toque>()) toque->BotonAutomatico();
            pressed = true;
        }
        // A change of the count marks a new ball. Its number is read from nombreLuz, and the set
        // refuses one it already holds, which is how a repeat is found.
        if (Cuenco::cuentaBolas != last) {
            last = Cuenco::cuentaBolas;
            if (auto* cuenco = game.component<Cuenco>()) {
                const int ball = std::atoi(cuenco->nombreLuz.c_str());
                if (!counted.insert(ball).second)
                    out.failure = "ball " + cuenco->nombreLuz + " counted twice";
            }
        }
        const float scale = game.engine().timeScale();
        // The finite test is needed for NaN, which would pass both comparisons as neither too low
        // nor too high.
        if (!std::isfinite(scale) || scale < 0.1f || scale > 10.0f)
            out.failure = "time scale " + std::to_string(scale);
        if (!out.failure.empty()) break;
    }
    out.timeScale = game.engine().timeScale();
    if (game.engine().scene()) out.gameSeconds = game.scene().time();
    out.counted = Cuenco::cuentaBolas;
    if (out.failure.empty() && game.engine().scene() && game.scene().name() == "juego") {
        // The loop ends with less time than asked only when the frames ran out. The small
        // tolerance absorbs rounding in the summed frame times.
        if (out.gameSeconds < gameSeconds - 1e-6)
            out.failure = "game time stood at " + std::to_string(out.gameSeconds) + " s";
        // Never more balls counted than a game has (a resumed count may start high).
        if (Cuenco::cuentaBolas - atStart > kMaxBall)
            out.failure = "counted " + std::to_string(Cuenco::cuentaBolas);
    }
    out.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return out;
}

}  // namespace tombola::bench
