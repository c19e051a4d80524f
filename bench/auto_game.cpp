/*
 * Plays one automatic game in simulated time and records the balls as they come. The choice goes
 * into the store before the scene loads, and automatic play is pressed only once the button panel
 * is in. From then on a change of the static count Cuenco::cuentaBolas marks a ball, whose number
 * is read from nombreLuz. Failures and early stops leave through one closure that fills in the
 * times, so the record keeps the balls gathered so far.
 */
#include "auto_game.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "engine/core/animator.hpp"
#include "game/toque.hpp"

namespace tombola::bench {

void storeChoice(HeadlessGame& game, const GameChoice& c) {
    game.key(keys::timeScalaIni, 1);
    game.keyFloat(keys::SaveVelocidad, c.drumSpeed);
    // Zero asks for a new game; a stored 1 would resume the last one.
    game.key(keys::SaveContinuar, 0);
    if (c.letters) {
        game.key(keys::SaveNumeroBolas, code(BallSet::Letters));
        // Clears marks an earlier game may have left in the same store, so that every letter is in
        // play.
        for (int i = 0; i < kLetterCount; ++i) game.key(keys::EliminaLetra(i), 0);
    } else if (c.balls == 75 || c.balls == 90) {
        game.key(keys::SaveNumeroBolas, code(c.balls == 75 ? BallSet::Balls75 : BallSet::Balls90));
        game.key(keys::SaveBolaSelec, 0);
        game.key(keys::SaveBolaSelecMin, 0);
    } else {
        // Any other count becomes a range from 1, so 100 gives 1 to 100.
        game.key(keys::SaveNumeroBolas, code(BallSet::Range));
        game.key(keys::SaveBolaSelec, c.balls);
        game.key(keys::SaveBolaSelecMin, 1);
    }
}

int ballsInPlay(const GameChoice& c) { return c.letters ? kLetterCount : c.balls; }

GameRecord playAutomatic(HeadlessGame& game, const GameChoice& choice, int stopAfter) {
    GameRecord r;
    const auto wallStart = std::chrono::steady_clock::now();
    auto finish = [&](const char* failure) {
        r.failure = failure ? failure : "";
        r.finished = failure == nullptr;
        r.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (game.engine().scene()) r.gameSeconds = game.scene().time();
        return r;
    };
    storeChoice(game, choice);
    if (!game.load("juego")) return finish("no game scene");
    auto* bombo = game.component<Bombo>();
    auto* toque = game.component<Toque>();
    auto* cuenco = game.component<Cuenco>();
    if (!bombo || !toque || !cuenco) return finish("the game scene lacks its components");
    // The button panel slides in once the lid has closed and the ramp is gone.
    auto ready = [&] {
        return bombo->aniBtnCanvas && bombo->aniBtnCanvas->getInteger("botones") >= 1;
    };
    if (!game.runUntil(ready, 30)) return finish("the drum never closed");
    if (choice.pressAtRest) {
        auto* physics = game.scene().system<engine::ScenePhysics>();
        if (!physics || !game.runUntil([&] { return physics->atRest(); }, 120))
            return finish("the heap never came to rest");
        game.simulate(GameChoice::kRestBeforePress);
        // Asked again after the pause, since a heap that moved in the meantime is not the case
        // `pressAtRest` is meant to measure.
        if (!physics->atRest()) return finish("the heap woke by itself");
    }
    toque->BotonAutomatico();
    const int n = ballsInPlay(choice);
    std::set<int> seen;
    // The count is static, so its present value is the baseline rather than an assumed zero.
    int counted = Cuenco::cuentaBolas;
    // A generous bound per ball. The last ball alone in the drum sometimes
    // circles round the open exit and takes several re-spins (about 100 to
    // 200 game seconds in 3 of 1000 letters games); five minutes is a hang.
    double limit = 300.0;
    double lastBall = game.scene().time();
    while (true) {
        bool more = game.runUntil([&] { return Cuenco::cuentaBolas != counted; }, limit);
        if (!more) break;
        counted = Cuenco::cuentaBolas;
        // lastBall starts at the press, so the wait for the first ball counts too.
        r.longestWait = std::max(r.longestWait, game.scene().time() - lastBall);
        lastBall = game.scene().time();
        const int ball = std::atoi(cuenco->nombreLuz.c_str());
        // Tested before the ball joins the order, so a repeat is reported but not recorded.
        if (!seen.insert(ball).second) return finish("a ball was counted twice");
        r.order.push_back(ball);
        if (r.order.size() == 1) r.firstBallGameSeconds = game.scene().time();
        // With stopAfter 5 the record is finished at the fifth ball, without waiting for its
        // light; 0 plays the whole game.
        if (stopAfter > 0 && static_cast<int>(r.order.size()) >= stopAfter) return finish(nullptr);
        if (counted >= n) break;
    }
    if (counted < n) return finish("the drum stopped yielding balls");
    // The last ball goes to the board by itself; then the game is over.
    auto over = [&] {
        return cuenco->moverOn == CarrierPhase::Idle && game.scene().countTag("luz") == n;
    };
    if (!game.runUntil(over, 30)) return finish("the last ball never reached the board");
    return finish(nullptr);
}

}  // namespace tombola::bench
