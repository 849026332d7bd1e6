// mendora: the desktop host. See `mendora --help` and docs/architecture.md.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HostOptions.h"
#include "MendoraHooks.h"
#include "ProgramNames.h"
#include "ResourceLocation.h"
#include "ServiceCheckRun.h"
#include "StopSignals.h"
#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/Image.h"
#include "loom/render/Screen.h"

namespace {

// The window as the desktop's menu entry names it: its title, its class and the installed icon
// (or the build tree's).
std::unique_ptr<loom::Screen> makeScreen(bool window, int width, int height) {
    if (!window) {
        return loom::Screen::createHeadless(width, height);
    }
    const std::string iconPath =
        desktop::windowIconPath(loom::FileUtils::getInstance().getResourceRoot(), desktop::names::kAppId).string();
    loom::Image icon;
    const auto bytes = loom::FileUtils::readPathQuietly(iconPath);
    if (!bytes || !icon.initWithImageData(*bytes)) {
        loom::log("desktop: no window icon at %s", iconPath.c_str());
    }
    return loom::Screen::createWindow(
        width, height,
        loom::WindowIdentity{desktop::names::kDisplayName, icon.isValid() ? &icon : nullptr, desktop::names::kAppId});
}

// The resource tree of the installed program, or of the build tree it was built in (relative to
// the current folder when the program's own path cannot be read, as the engine does).
void useResourceRoot() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    loom::FileUtils::getInstance().setResourceRoot(
        desktop::findResourceRoot(std::getenv, program.parent_path(), desktop::names::kDataFolder));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::ParseResult parsed = desktop::parseCommandLine(arguments);
    if (parsed.exitCode != 0) {
        std::fprintf(stderr, "%s\ntry '%s --help'\n", parsed.message.c_str(), desktop::names::kProgram);
        return parsed.exitCode;
    }
    if (parsed.options.helpRequested) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    if (!parsed.options.checkServicePath.empty()) {
        return desktop::runServiceCheck(parsed.options);
    }
    useResourceRoot();
    desktop::installStopSignals();
    desktop::DesktopHost host(std::move(parsed.options), desktop::mendoraGameHooks(), makeScreen);
    return host.run(desktop::displayAvailableFromEnvironment());
}
