#pragma once
// Builds the engine with everything the app needs and runs it: a scenario
// script, or the app's own loop.

#include "app/cli_options.hpp"

namespace tombola::app {

int runApp(const CliOptions& options);

}  // namespace tombola::app
