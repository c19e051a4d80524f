#include "saved_draw.hpp"

#include <cstdlib>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"

namespace tombola::bench {

SavedDraw SavedDraw::read(const engine::SettingsStore& store) {
    SavedDraw d;
    d.counted = store.getInt(keys::ContinuaNumeroBolas);
    for (int n = 0; n <= kMaxBall; ++n)
        if (store.getInt(keys::ContinuaNumero(n)) == 1) d.balls.insert(n);
    return d;
}

std::multiset<int> boardLights(HeadlessGame& game) {
    std::multiset<int> lights;
    engine::Object* board = game.scene().find("tablePadre");
    if (!board) return lights;
    for (auto& child : board->children()) {
        if (child->pendingDestroy()) continue;
        const std::string& name = child->name();
        char* end = nullptr;
        long n = std::strtol(name.c_str(), &end, 10);
        if (!name.empty() && *end == '\0') lights.insert(static_cast<int>(n));
    }
    return lights;
}

std::string resumeAndCheck(HeadlessGame& game, const SavedDraw& saved) {
    if (static_cast<int>(saved.balls.size()) != saved.counted)
        return "the store counts " + std::to_string(saved.counted) + " balls but marks " +
               std::to_string(saved.balls.size());
    game.key(keys::SaveContinuar, 1);
    if (!game.load("juego")) return "no game scene";
    game.simulate(1.5);
    if (Cuenco::cuentaBolas != saved.counted)
        return "resumed with " + std::to_string(Cuenco::cuentaBolas) + " counted, stored " +
               std::to_string(saved.counted);
    std::multiset<int> lights = boardLights(game);
    if (lights != std::multiset<int>(saved.balls.begin(), saved.balls.end()))
        return "the board shows " + std::to_string(lights.size()) + " lights for " +
               std::to_string(saved.balls.size()) + " stored balls";
    auto* bombo = game.component<Bombo>();
    if (bombo && bombo->lasBolas)
        for (int n : saved.balls)
            if (engine::Object* b = bombo->lasBolas->findChild(std::to_string(n)); b && !b->pendingDestroy())
                return "ball " + std::to_string(n) + " is drawn and still in the drum";
    return {};
}

}  // namespace tombola::bench
