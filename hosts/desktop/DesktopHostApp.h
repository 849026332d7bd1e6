#pragma once
// The desktop's stand-ins for the host application's static methods. Analytics, rating,
// sharing and links are answered (found) and do nothing else; the event log shows them. The
// network status and the installed-app question answer what the command line says, and a
// gallery screenshot is written as a PNG into the gallery's folder (the host chooses: the
// pictures folder for a window, <data dir>/gallery/ otherwise). Every other method is
// missing, so the game gets its neutral result.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace loom {
class HostCallRegistry;
class Image;
}  // namespace loom

namespace desktop {

struct HostOptions;

// Reads the current frame; false when there is none.
using FrameGrabber = std::function<bool(loom::Image& out)>;

// Where photos go: into the first of `folders` that exists or can be made (the others are
// fallbacks); `saved` hears the path of each photo written.
struct Gallery {
    std::vector<std::string> folders;
    std::function<void(const std::string& path)> saved;
};

std::shared_ptr<loom::HostCallRegistry> makeDesktopHostApp(const HostOptions& options, FrameGrabber grabFrame,
                                                           Gallery gallery);

// A file name in `dir` that does not exist yet: <stem>-<n>.png, with the stem reduced to
// letters, digits, '-' and '_' so a name from the game cannot leave the folder.
std::string uniqueGalleryPath(const std::string& dir, const std::string& stem);

}  // namespace desktop
