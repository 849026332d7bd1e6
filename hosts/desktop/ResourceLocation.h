#pragma once
// Where the game's resource tree and its icon are, for a program run from the build tree or
// installed under a prefix (bin/ beside share/).

#include <filesystem>
#include <string>

#include "PicturesFolder.h"

namespace desktop {

// MENDORA_RESOURCES when set, else the engine's own LOOM_RESOURCE_ROOT, else the program's data
// folder beside where it is installed (../share/<dataFolder>) when that is a folder, else the
// build tree's (../resources from the program).
std::string findResourceRoot(const EnvironmentReader& environment, const std::filesystem::path& programDir,
                             const std::string& dataFolder);

// The app icon of the icon theme beside the resource tree (installed: share/icons next to
// share/<dataFolder>; in the build tree: icons/ next to resources/), at the size a window uses.
std::filesystem::path windowIconPath(const std::string& resourceRoot, const std::string& iconName);

}  // namespace desktop
