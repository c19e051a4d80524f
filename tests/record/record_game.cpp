/*
 * Sets up and plays range games without a window, so tests can compare draws and their records.
 * The settings must be stored before the scene loads; automatic play is then pressed and balls are
 * read from the store as the count changes. A caller may supply its own step in place of the plain
 * frame.
 */
#include "record_game.hpp"

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/ui/button.hpp"
#include "record/record_format.hpp"

namespace tombola::test {

void storeRangeGame(app::HeadlessGame& game, int balls) {
    game.key(keys::timeScalaIni, 1);
    game.keyFloat(keys::SaveVelocidad, 2.0f);
    game.key(keys::SaveContinuar, 0);
    game.key(keys::SaveNumeroBolas, code(BallSet::Range));
    game.key(keys::SaveBolaSelec, balls);
    game.key(keys::SaveBolaSelecMin, 1);
}

// Returns the balls in the order drawn. A scene, button or game that fails gives a short or empty
// list, so callers must check its size.
std::vector<int> playRangeGame(app::HeadlessGame& game, int balls, int stopAfter,
                               const std::function<void()>& step) {
    const int want = stopAfter > 0 ? stopAfter : balls;
    std::vector<int> order;
    auto frame = [&] { step ? step() : game.frame(); };
    storeRangeGame(game, balls);
    if (!game.load("juego")) return order;
    auto* bombo = game.component<Bombo>();
    auto* cuenco = game.component<Cuenco>();
    if (!bombo || !cuenco) return order;
    // Waits up to 1800 frames for the buttons' animator to reach state 1 before pressing automatic
    // play.
    for (int i = 0;
         i < 60 * 30 && !(bombo->aniBtnCanvas && bombo->aniBtnCanvas->getInteger("botones") >= 1);
         ++i)
        frame();
    engine::Object* autoButton = game.find("btnAutoImg");
    if (!autoButton || !autoButton->get<engine::Button>()->press()) return order;
    int counted = Cuenco::cuentaBolas;
    // A ball takes well under two minutes of game time; ten is a stalled game.
    for (int i = 0; i < 60 * 600 && counted < want; ++i) {
        frame();
        // Adds one ball per change, which relies on no more than one being counted in a step.
        if (Cuenco::cuentaBolas != counted) {
            counted = Cuenco::cuentaBolas;
            order.push_back(game.store().getInt(keys::ContinuaUltima));
        }
    }
    return order;
}

bool runToGameOver(app::HeadlessGame& game, const std::function<void()>& step) {
    for (int i = 0; i < 60 * 60; ++i) {
        if (engine::Object* o = game.find("texNewGame"); o && o->activeSelf()) return true;
        step ? step() : game.frame();
    }
    return false;
}

// Returns an empty string if the draw falls short or its record cannot be loaded.
std::string finishedGameJson(const std::filesystem::path& dir, int balls, uint64_t seed) {
    std::filesystem::create_directories(dir);
    app::HeadlessGame::Options o;
    o.seed = seed;
    o.storeFile = dir / "settings.db";
    o.fixedVoices = true;
    app::HeadlessGame game(o);
    if (static_cast<int>(playRangeGame(game, balls).size()) != balls) return {};
    runToGameOver(game);
    auto rec = game.recorder()->journal().load(game.recorder()->currentGame());
    if (!rec) return {};
    return record::RecordFormat::json({*rec});
}

}  // namespace tombola::test
