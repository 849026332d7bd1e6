#pragma once
// The game's demo: the whole production line played once for each character, with a picture
// at every station, as a script the desktop host plays headless (see HostHooks.h).

#include <string>

#include "ContactSheet.h"

namespace desktop {

std::string mendoraDemoScript();
// One character's round on two rows of the sheet, each round set apart from the next.
ContactSheetLayout mendoraDemoSheetLayout();

}  // namespace desktop
