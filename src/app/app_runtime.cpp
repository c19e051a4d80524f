/*
 * Chooses how the program runs and returns its exit code. A windowed run is tried first where the
 * options allow it; failing that, a GameRoot is built without a window and either plays a script
 * or hands its engine to the terminal caller. makeProbes gives scripts their view of the engine:
 * settings keys, sounds played, object properties and touches.
 */
#include "app/app_runtime.hpp"

#include <fstream>
#include <iostream>

#include "app/game_root.hpp"
#include "app/terminal_caller.hpp"
#include "app/window_runtime.hpp"
#include "core/keys.hpp"
#include "engine/bodies/collider.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/script/scenario_runner.hpp"
#include "scenes/scene_registry.hpp"

namespace tombola::app {

// The probes keep a reference to the engine, so it has to outlive them. An empty optional means
// that there is nothing to ask, which differs from an answer of zero or false.
engine::ScriptProbes makeProbes(engine::Engine& eng) {
    engine::ScriptProbes probes;
    // An unknown key gives no answer, so it is not mistaken for a key of another kind.
    probes.keyIsFloat = [](std::string_view key) -> std::optional<bool> {
        const auto kind = keys::kindOf(key);
        if (!kind) return std::nullopt;
        return *kind == keys::Kind::Float;
    };
    // With an audio device, a source that has not played counts 0; without a device there is no
    // count at all.
    probes.played = [&eng](std::string_view object) -> std::optional<int> {
        if (!eng.audio()) return std::nullopt;
        return static_cast<int>(eng.audio()->playLog().countForSource(object));
    };
    probes.clip = [&eng](std::string_view clip) -> std::optional<int> {
        if (!eng.audio()) return std::nullopt;
        return static_cast<int>(eng.audio()->playLog().countForClip(clip));
    };
    probes.volume = [&eng]() -> std::optional<double> {
        if (!eng.audio()) return std::nullopt;
        return eng.audio()->masterVolume();
    };
    probes.objectProperty = [](engine::Object& o,
                               std::string_view prop) -> std::optional<engine::Value> {
        if (prop == "kinematic") {
            // The body is asked before the collider, since an object with both takes its answer
            // from the body.
            if (auto* rb = o.get<engine::RigidBody>()) return engine::Value(rb->isKinematic());
            // Scenery without a body of its own never moves by physics.
            if (o.get<engine::Collider>()) return engine::Value(true);
            return std::nullopt;
        }
        if (prop == "collider") {
            if (auto* c = o.get<engine::Collider>()) return engine::Value(c->enabled());
            return std::nullopt;
        }
        if (prop == "mass") {
            if (auto* rb = o.get<engine::RigidBody>()) return engine::Value(rb->mass());
            return std::nullopt;
        }
        return std::nullopt;
    };
    // A whole tap in one call: the pointer goes down, the scene gets the touch, and the pointer
    // comes up at the same spot. The pointer is already down while the scene handles the touch.
    // Without a scene the result is false.
    probes.touch = [&eng](float x, float y) {
        eng.setPointer({x, y, true});
        bool taken = eng.scene() && eng.scene()->touch(x, y);
        eng.setPointer({x, y, false});
        return taken;
    };
    return probes;
}

namespace {

// A script named "-" is read from standard input. A file that cannot be opened ends the run with 2
// before any step is played.
int runScript(engine::Engine& eng, const CliOptions& o) {
    engine::ScenarioRunner runner(eng, o.frameDt, makeProbes(eng));
    if (o.script == "-") return runner.run(std::cin, "stdin");
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "tombola: cannot read the script " << o.script << "\n";
        return 2;
    }
    return runner.run(in, o.script);
}

}  // namespace

// An exit code from runWindowed ends the run here. Without one the run goes on below, as a script
// or in the terminal.
int runApp(const CliOptions& o) {
    // Scripts run headless unless a screenshot asks for a window.
    if (!o.headless && (o.script.empty() || screenshotRun(o)))
        if (auto code = runWindowed(o)) return *code;
    // Scripts keep to the null device, which still times every clip; the
    // terminal caller sounds through the sound card when there is one.
    const bool terminal = o.script.empty();
    GameRoot::Setup setup =
        GameRoot::Setup::forApp(o, terminal ? GameRoot::Mode::Terminal : GameRoot::Mode::Headless);
    // Declared before root because the log callback writes to it by reference, possibly while root
    // is being built.
    bool silentDriver = false;
    // The text of the message is not looked at: one message is enough to count the sound as
    // silent.
    setup.soundLog = [&silentDriver](const std::string&) { silentDriver = true; };
    GameRoot root(std::move(setup));
    engine::Engine& eng = root.engine();
    engine::AudioDevice& audio = root.audio();
    // Scripts leave here, so the options below concern the terminal caller alone.
    if (!o.script.empty()) return runScript(eng, o);

    TerminalCaller::Options t;
    t.fast = o.fast;
    t.plain = o.plain;
    t.headlessAsked = o.headless;
    t.frameDt = o.frameDt;
    // A scene named on the command line replaces the usual first one.
    t.firstScene = o.scene.empty() ? scenes::startSceneName() : o.scene;
    // SDL's dummy driver and the null device are both silence.
    if (!silentDriver && audio.describe() != "null" && audio.describe() != "sdl:dummy") {
        t.sound = audio.describe();
        // The name is shown without its prefix: "sdl:alsa" becomes "alsa". When the sound is
        // silent, t.sound keeps its default.
        if (t.sound.rfind("sdl:", 0) == 0) t.sound.erase(0, 4);
    }
    return TerminalCaller(eng, t).run();
}

}  // namespace tombola::app
