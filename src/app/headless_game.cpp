/*
 * Turns test options into a GameRoot setup and steps its engine by a fixed real frame length,
 * counting game time to know when to stop.
 */
#include "app/headless_game.hpp"

#include <algorithm>

namespace tombola::app {

GameRoot::Setup HeadlessGame::setupFor(const Options& options) {
    GameRoot::Setup setup = GameRoot::Setup::forTest(options.seed);
    setup.storeFile = options.storeFile;
    setup.services.fixedVoices = options.fixedVoices;
    setup.services.http = options.http;
    // Seeded runs stay reproducible: their game seeds come from the engine's generator.
    setup.record = options.record;
    return setup;
}

HeadlessGame::HeadlessGame(Options options) : frameDt_(options.frameDt), root_(setupFor(options)) {}

void HeadlessGame::useHttp(engine::HttpOptions options) {
    root_.services().useHttp(engine(), options);
}

bool HeadlessGame::load(std::string_view name) {
    if (!engine().loadSceneNow(name)) return false;
    frame();
    return true;
}

void HeadlessGame::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

bool HeadlessGame::runUntil(const std::function<bool()>& done, double gameSeconds) {
    double t = 0;
    while (!done()) {
        if (t >= gameSeconds) return false;
        frame();
        // At a 1/60 s frame a frozen clock still adds 1/1200 s, so a limit of one game second ends
        // after about 1200 frames.
        t += std::max(engine().deltaTime(), frameDt_ * 0.05);
    }
    return true;
}

void HeadlessGame::simulate(double gameSeconds) {
    // The condition never holds, so the time limit alone ends the run.
    runUntil([] { return false; }, gameSeconds);
}

}  // namespace tombola::app
