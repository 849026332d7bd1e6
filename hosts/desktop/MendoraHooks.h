#pragma once
// The game as the desktop host runs it: start-up, lifecycle and the host's callbacks.

#include "HostHooks.h"

namespace desktop {

GameHooks mendoraGameHooks();

}  // namespace desktop
