/*
 * Reads a stored draw from the settings and compares it with what a resumed game shows.
 * SavedDraw::read takes the snapshot, resumeAndCheck loads the game from it and compares count,
 * board and drum, and resumedViewFault then looks at the last-ten panel and the ring in that same
 * loaded game. The checks return at the first mismatch, with a text that describes it, and an
 * empty string means none was found.
 */
#include "saved_draw.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/ui/image.hpp"

namespace tombola::bench {

SavedDraw SavedDraw::read(const engine::SettingsStore& store) {
    SavedDraw d;
    d.counted = store.getInt(keys::ContinuaNumeroBolas);
    d.last = store.getInt(keys::ContinuaUltima);
    for (int n = 0; n <= kMaxBall; ++n)
        if (store.getInt(keys::ContinuaNumero(n)) == 1) d.balls.insert(n);
    return d;
}

std::multiset<int> boardLights(HeadlessGame& game) {
    std::multiset<int> lights;
    engine::Object* board = game.scene().find("tablePadre");
    if (!board) return lights;
    for (auto& child : board->children()) {
        // Objects waiting to be destroyed can still be listed among the children; counting them
        // would show lights that are on their way out.
        if (child->pendingDestroy()) continue;
        const std::string& name = child->name();
        char* end = nullptr;
        // Only a name that is a number to its end is a light: "27" gives 27, while "27b" stops at
        // the b and is passed over. An empty name would also end at the terminator, hence the
        // separate test.
        long n = std::strtol(name.c_str(), &end, 10);
        if (!name.empty() && *end == '\0') lights.insert(static_cast<int>(n));
    }
    return lights;
}

std::string resumeAndCheck(HeadlessGame& game, const SavedDraw& saved) {
    // The store must agree with itself before the game is loaded, so a bad save is not mistaken
    // for a bad resume.
    if (static_cast<int>(saved.balls.size()) != saved.counted)
        return "the store counts " + std::to_string(saved.counted) + " balls but marks " +
               std::to_string(saved.balls.size());
    // The key has to be set before the scene loads, and the simulated 1.5 gives the rebuild time
    // to finish before anything is compared.
    game.key(keys::SaveContinuar, 1);
    if (!game.load("juego")) return "no game scene";
    game.simulate(1.5);
    if (Cuenco::cuentaBolas != saved.counted)
        return "resumed with " + std::to_string(Cuenco::cuentaBolas) + " counted, stored " +
               std::to_string(saved.counted);
    std::multiset<int> lights = boardLights(game);
    // Comparing multisets catches repeats as well as wrong numbers: lights {5, 5, 9} do not match
    // stored balls {5, 9}.
    if (lights != std::multiset<int>(saved.balls.begin(), saved.balls.end()))
        return "the board shows " + std::to_string(lights.size()) + " lights for " +
               std::to_string(saved.balls.size()) + " stored balls";
    auto* bombo = game.component<Bombo>();
    if (bombo && bombo->lasBolas)
        for (int n : saved.balls)
            if (engine::Object* b = bombo->lasBolas->findChild(std::to_string(n));
                b && !b->pendingDestroy())
                return "ball " + std::to_string(n) + " is drawn and still in the drum";
    return {};
}

namespace {

// The lights whose ring is showing.
std::vector<int> ringed(HeadlessGame& game) {
    std::vector<int> out;
    engine::Object* board = game.scene().find("tablePadre");
    if (!board) return out;
    for (auto& child : board->children()) {
        if (child->pendingDestroy()) continue;
        engine::Object* ring = child->findChild("ImgCirculo");
        if (ring && !ring->pendingDestroy() && ring->activeSelf())
            out.push_back(std::atoi(child->name().c_str()));
    }
    return out;
}

}  // namespace

std::string ringFault(HeadlessGame& game, int ball) {
    const std::vector<int> rings = ringed(game);
    // The size is tested first, so rings[0] is read only when there is exactly one ring.
    if (rings.size() != 1 || rings[0] != ball)
        return std::to_string(rings.size()) + " rings on the board after ball " +
               std::to_string(ball) +
               (rings.empty() ? "" : ", the first on " + std::to_string(rings[0]));
    return {};
}

std::string resumedViewFault(HeadlessGame& game, const SavedDraw& saved) {
    std::vector<int> shown;
    for (int k = 0; k < 10; ++k) {
        engine::Object* slot = game.find("diezUltimaImg" + std::to_string(k));
        auto* img = slot ? slot->get<engine::Image>() : nullptr;
        if (!img || img->picture.empty()) continue;
        // The ball's number is read from the start of the file name: "a/27" has its slash at 1, so
        // reading starts at 2 and gives 27. Without a slash it starts at 0.
        const size_t slash = img->picture.rfind('/');
        shown.push_back(
            std::atoi(img->picture.c_str() + (slash == std::string::npos ? 0 : slash + 1)));
    }
    // With 4 balls stored the panel must show 4; with 37 it must show 10.
    const size_t expected = std::min<size_t>(saved.balls.size(), 10);
    if (shown.size() != expected)
        return "the last-ten panel shows " + std::to_string(shown.size()) + " balls of " +
               std::to_string(saved.balls.size()) + " drawn";
    std::set<int> distinct;
    for (int n : shown) {
        if (!saved.balls.count(n))
            return "the last-ten panel shows ball " + std::to_string(n) + ", not drawn";
        if (!distinct.insert(n).second)
            return "the last-ten panel shows ball " + std::to_string(n) + " twice";
    }
    if (!saved.balls.empty() && !distinct.count(saved.last))
        return "the last-ten panel lacks ball " + std::to_string(saved.last) + ", the last drawn";
    const std::vector<int> rings = ringed(game);
    // Unlike ringFault, this accepts a board with no ring at all.
    if (rings.size() > 1)
        return std::to_string(rings.size()) + " rings on the board after the resume";
    if (rings.size() == 1 && rings[0] != saved.last)
        return "the ring is on ball " + std::to_string(rings[0]) + ", the last drawn is " +
               std::to_string(saved.last);
    return {};
}

}  // namespace tombola::bench
