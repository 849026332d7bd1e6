#include "DemoRun.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "ContactSheet.h"
#include "DesktopHost.h"
#include "ErrorLine.h"
#include "HostOptions.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"

namespace desktop {

namespace {

// Without a demo script, the first scene settles this long before its picture is taken.
constexpr long kDemoSettleFrames = 60;

std::string sanitizedFileName(std::string name) {
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain) {
            c = '_';
        }
    }
    return name.empty() ? std::string("scene") : name;
}

// Writes the sheet and says where the demo went; answers the exit status.
int saveDemoSheet(const HostOptions& options, const ContactSheet& sheet) {
    const std::string path = (std::filesystem::path(options.demoDir) / kContactSheetFile).string();
    if (!sheet.saveToPNG(path)) {
        printError("mendora: cannot write " + path);
        return 1;
    }
    printError("mendora: the demo's pictures and contact sheet are in " + options.demoDir + "/");
    return 0;
}

int pictureTheFirstScene(DesktopHost& host) {
    const HostOptions& options = host.options();
    for (long i = 0; i < kDemoSettleFrames; ++i) {
        if (!host.stepFrame()) {
            break;
        }
    }
    const loom::Scene* scene = loom::Director::getInstance()->getRunningScene();
    const std::string file = "01_" + sanitizedFileName(scene ? scene->getName() : std::string()) + ".png";
    ContactSheet sheet(host.hooks().demoSheetLayout, 1, options.width, options.height);
    host.collectShotsOn(&sheet);
    std::string error;
    const bool saved = host.saveShot(file, error);
    host.collectShotsOn(nullptr);
    if (!saved) {
        printError("mendora: cannot write the demo picture " + file + " into " + options.demoDir + ": " + error);
        return 1;
    }
    return saveDemoSheet(options, sheet);
}

int playTheDemoScript(DesktopHost& host) {
    const HostOptions& options = host.options();
    ScriptParseResult parsed = parseScript(host.hooks().demoScript, "demo");
    if (!parsed.ok) {
        printError("mendora: " + parsed.message);
        return 1;
    }
    const auto shots = std::count_if(parsed.script.commands.begin(), parsed.script.commands.end(),
                                     [](const ScriptCommand& command) { return command.op == ScriptOp::Shot; });
    // Each picture goes onto the sheet as it is taken, and only then is the next one drawn.
    ContactSheet sheet(host.hooks().demoSheetLayout, static_cast<int>(shots), options.width, options.height);
    host.collectShotsOn(&sheet);
    const ScriptOutcome outcome = ScriptRunner(host).run(parsed.script);
    host.collectShotsOn(nullptr);
    if (outcome.kind == ScriptOutcome::Kind::Failed) {
        printError(outcome.message);
        return 1;
    }
    if (sheet.added() < sheet.capacity()) {
        // Asked to stop on the way: what was taken is kept, and the user is told it is not all.
        printError("mendora: the demo stopped after " + std::to_string(sheet.added()) + " of its " +
                   std::to_string(sheet.capacity()) + " pictures");
        if (sheet.added() == 0) {
            return 0;
        }
    }
    return saveDemoSheet(options, sheet);
}

}  // namespace

void prepareDemo(HostOptions& options) {
    if (options.demoDir.empty()) {
        options.demoDir = kFallbackDemoDir;
        printError(std::string("mendora: no display, running the headless demo into ") + kFallbackDemoDir + "/");
    }
    // The user is told where the pictures went by the folder's whole path.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(options.demoDir, ec);
    if (!ec) {
        options.demoDir = absolute.lexically_normal().string();
    }
    // A demo leaves the user's own settings and photos alone: everything it writes stays in its folder.
    if (options.dataDir.empty()) {
        options.dataDir = (std::filesystem::path(options.demoDir) / kDemoDataFolder).string();
    }
    options.shotsDir = options.demoDir;
}

int runDemo(DesktopHost& host) {
    return host.hooks().demoScript.empty() ? pictureTheFirstScene(host) : playTheDemoScript(host);
}

}  // namespace desktop
