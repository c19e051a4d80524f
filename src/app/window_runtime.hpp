#pragma once
// The windowed app: SDL window, OpenGL renderer, touch/mouse/keyboard input
// and SDL_mixer sound, driving the engine with real frame times (or fixed
// steps when taking a screenshot). Without a display it says so in one line
// and returns nothing, and the caller runs headless instead.

#include <optional>

#include "app/cli_options.hpp"

namespace tombola::app {

std::optional<int> runWindowed(const CliOptions& options);

}  // namespace tombola::app
