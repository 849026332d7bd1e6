#include "DesktopHostApp.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "HostOptions.h"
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

std::string textArg(const std::vector<loom::HostArg>& args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index])) {
            return *text;
        }
    }
    return {};
}

}  // namespace

std::string uniqueGalleryPath(const std::string& dir, const std::string& stem) {
    std::string safe;
    for (char c : stem) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
            safe.push_back(c);
        }
    }
    if (safe.empty()) {
        safe = "picture";
    }
    for (int n = 1;; ++n) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / (safe + "-" + std::to_string(n) + ".png");
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec)) {
            return candidate.string();
        }
    }
}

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
                      if (!grabFrame || !grabFrame(frame)) {
                          loom::log("gallery: no frame to save");
                          return loom::HostValue{};
                      }
                      for (const std::string& folder : gallery.folders) {
                          std::error_code ec;
                          std::filesystem::create_directories(folder, ec);
                          if (!std::filesystem::is_directory(folder, ec)) {
                              loom::log("gallery: cannot make the folder %s%s%s", folder.c_str(), ec ? ": " : "",
                                        ec ? ec.message().c_str() : "");
                              continue;
                          }
                          const std::string path = uniqueGalleryPath(folder, textArg(args, 0));
                          if (frame.saveToPNG(path, false)) {
                              if (gallery.saved) {
                                  gallery.saved(path);
                              }
                              return loom::HostValue{};
                          }
                          loom::log("gallery: could not save %s", path.c_str());
                      }
                      return loom::HostValue{};
                  });
    return registry;
}

}  // namespace desktop
