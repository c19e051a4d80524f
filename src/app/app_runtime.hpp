#pragma once
// Builds the engine with everything the app needs and runs it: a scenario
// script, or the app's own loop.

#include "app/cli_options.hpp"
#include "engine/script/scenario_runner.hpp"

namespace tombola::app {

int runApp(const CliOptions& options);
// What a script can ask about sound, read from the engine's audio device.
engine::ScriptProbes makeProbes(engine::Engine& engine);

}  // namespace tombola::app
