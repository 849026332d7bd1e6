/*
 * Fills a registry with the answers the game gets when it calls the host application, each
 * registered under a class, a method name and a signature. The network status and the installed
 * packages are copied out of the options while the registry is being built, so later changes to
 * the options have no effect. The gallery entry does its work at call time: it grabs a frame and
 * passes it to the photo writer, or saves it within the call when there is no writer. Both ways
 * end in the same callback, which logs the outcome and reports the path.
 */
#include "DesktopHostApp.h"

#include <algorithm>
#include <utility>

#include "HostOptions.h"
#include "PhotoFiles.h"
#include "PhotoWriter.h"
#include "bridge/HostClasses.h"
#include "loom/base/Log.h"
#include "loom/platform/HostCallActivity.h"
#include "loom/platform/HostCallRegistry.h"
#include "loom/platform/Image.h"

namespace desktop {

namespace {

using hostclass::kAdsHandler;
using hostclass::kGameCenter;
constexpr const char* kActivity = loom::kLoomActivityClass;
constexpr const char* kText = "(Ljava/lang/String;)V";

loom::HostValue nothing(const std::vector<loom::HostArg>&) { return {}; }

// A missing argument, or one of another type, reads as an empty string instead of throwing, so
// handlers must accept empty text as a normal value.
std::string textArg(const std::vector<loom::HostArg>& args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index])) {
            return *text;
        }
    }
    return {};
}

}  // namespace

std::shared_ptr<loom::HostCallRegistry> makeDesktopHostApp(const HostOptions& options, FrameGrabber grabFrame,
                                                           Gallery gallery) {
    auto registry = std::make_shared<loom::HostCallRegistry>();
    for (const char* method : {"GASendScreenMeasure", "rateApp", "postFBStory"}) {
        registry->add(kAdsHandler, method, kText, nothing);
    }
    registry->add(kAdsHandler, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", nothing);
    registry->add(kActivity, "openURL", kText, nothing);

    // Loopback counts as a network: the service must run for the tests that serve it locally.
    const int networkStatus = options.network == NetworkMode::Off ? 0 : 2;
    registry->add(kAdsHandler, "NetworkIsPresent", "()I",
                  [networkStatus](const std::vector<loom::HostArg>&) -> loom::HostValue { return networkStatus; });

    // The lambda needs its own copy of the list because the registry outlives this call, while the
    // options are only a reference. Names must match exactly: with only "com.a" listed, "com.a.b"
    // answers false.
    const std::vector<std::string> installed = options.installedPackages;
    auto isInstalled = [installed](const std::vector<loom::HostArg>& args) -> loom::HostValue {
        const std::string package = textArg(args, 0);
        return loom::hostBoolean(std::find(installed.begin(), installed.end(), package) != installed.end());
    };
    registry->add(kAdsHandler, "isApplicationInstalled", "(Ljava/lang/String;)Z", isInstalled);
    registry->add(kGameCenter, "isApplicationInstalled", "(Ljava/lang/String;)Z", isInstalled);

    registry->add(kAdsHandler, "saveScreenshotToGallery", kText,
                  [grabFrame = std::move(grabFrame), gallery = std::move(gallery)](const std::vector<loom::HostArg>& args) {
                      loom::Image frame;
                      // The grabber is tested first because calling an empty std::function throws.
                      if (!grabFrame || !grabFrame(frame)) {
                          loom::log("gallery: no frame to save");
                          return loom::HostValue{};
                      }
                      // Holds a copy of the saved callback, not a reference to the gallery, since
                      // the writer may run it after this call has returned. An outcome with an
                      // empty path is logged but not reported.
                      auto tell = [saved = gallery.saved](const PhotoOutcome& outcome) {
                          for (const std::string& line : outcome.lines) {
                              loom::log("%s", line.c_str());
                          }
                          if (!outcome.path.empty() && saved) {
                              saved(outcome.path);
                          }
                      };
                      if (gallery.writer) {
                          // The frame is local to this call, so its pixels are moved to the
                          // writer.
                          gallery.writer->save(std::move(frame), gallery.folders, textArg(args, 0), tell);
                      } else {
                          tell(savePhoto(frame, gallery.folders, textArg(args, 0)));
                      }
                      return loom::HostValue{};
                  });
    return registry;
}

}  // namespace desktop
