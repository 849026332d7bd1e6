#pragma once
// Where the desktop keeps pictures: the user's XDG pictures directory, as the desktop's
// user-dirs settings name it ($XDG_CONFIG_HOME/user-dirs.dirs, by default under ~/.config),
// else ~/Pictures. Photos taken in the window go into a folder of the game's own inside it.

#include <functional>
#include <optional>
#include <string>

namespace desktop {

// The game's own folder inside the pictures directory.
constexpr const char* kPicturesSubfolder = "Mendora";

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The pictures directory; empty when there is no home folder to find it from.
std::string picturesDirectory(const EnvironmentReader& environment);

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, as the desktop's own tools read it:
// the last `XDG_PICTURES_DIR="$HOME/..."` or `XDG_PICTURES_DIR="/..."` line, its backslash
// escapes undone. Nothing when the file does not set it in one of those two forms.
std::optional<std::string> picturesDirectoryFromUserDirs(const std::string& text, const std::string& home);

}  // namespace desktop
