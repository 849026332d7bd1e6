#pragma once
// A photo put into a folder as a PNG file of its own: <stem>-<n>.png, the lowest n free when it
// is put in place. The name is claimed only with the finished file and never over another one,
// so games writing into one folder at the same moment each keep every photo.

#include <string>
#include <vector>

#include "loom/platform/Image.h"

namespace desktop {

struct PhotoOutcome {
    std::string path;                // where it went; empty when no folder took it
    std::vector<std::string> lines;  // what went wrong on the way, for the log
};

// Encodes the frame and writes it into the first of `folders` that takes it (made when
// missing). Logs nothing itself, so it may run on any thread.
PhotoOutcome savePhoto(const loom::Image& frame, const std::vector<std::string>& folders, const std::string& stem);

// The stem reduced to letters, digits, '-' and '_', so a name from the game cannot leave the
// folder; "picture" when nothing is left.
std::string safePhotoStem(const std::string& stem);

}  // namespace desktop
