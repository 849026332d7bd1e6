#pragma once
// The game's production line as the monkey walks it: each scene, with the script that takes
// a child into it from the scene before.

#include <vector>

#include "HostHooks.h"

namespace desktop {

std::vector<LineStation> mendoraLine();
// Runs the main menu in place of whatever runs, at once, as a fresh home screen.
void goToFirstScene();
// Drops the game's process-wide state, as the end of its process would.
void forgetTheGame();

}  // namespace desktop
