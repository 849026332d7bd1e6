// The game's own icon for the desktop's icon theme: the same drawing as the phone's launcher
// icon, at each size a menu, a panel or a file manager asks for.
#pragma once

#include <string>

namespace assetgen {

inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Writes themeDir/NxN/apps/<name>.png for each size (the hicolor theme's layout).
bool writeAppIcons(const std::string& themeDir, const std::string& name);

}  // namespace assetgen
