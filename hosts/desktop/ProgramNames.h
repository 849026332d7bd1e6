#pragma once
// The names the program is installed under (set by the build: the kid-safe game has its own, so
// that both can be installed side by side).

namespace desktop::names {

inline constexpr const char* kProgram = MENDORA_PROGRAM_NAME;
// The desktop entry's, the metadata's and the icon's name; also the window's class.
inline constexpr const char* kAppId = MENDORA_APP_ID;
// The folder under the prefix's share/ that holds the resource tree.
inline constexpr const char* kDataFolder = MENDORA_DATA_FOLDER;
// The name in the menu and the window's title.
inline constexpr const char* kDisplayName = MENDORA_DISPLAY_NAME;

}  // namespace desktop::names
