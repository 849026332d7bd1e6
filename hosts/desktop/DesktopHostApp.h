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
class PhotoWriter;

// Reads the current frame; false when there is none.
using FrameGrabber = std::function<bool(loom::Image& out)>;

// Where photos go: into the first of `folders` that exists or can be made (the others are
// fallbacks), each under a name of its own claimed as it is put in place (PhotoFiles.h);
// `saved` hears the path of each photo once its file is complete.
struct Gallery {
    std::vector<std::string> folders;
    std::function<void(const std::string& path)> saved;
    // Where photos are encoded and written, off the game thread; without one, in the call.
    std::shared_ptr<PhotoWriter> writer;
};

std::shared_ptr<loom::HostCallRegistry> makeDesktopHostApp(const HostOptions& options, FrameGrabber grabFrame,
                                                           Gallery gallery);

}  // namespace desktop
