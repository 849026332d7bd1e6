/*
 * Turns the host's options into one run of the monkey, prints its summary and any failure, and
 * hands back its exit code.
 */
#include "MonkeyRun.h"

#include <string>

#include "DesktopHost.h"
#include "ErrorLine.h"
#include "HostOptions.h"
#include "Monkey.h"

namespace desktop {

int runMonkey(DesktopHost& host) {
    const HostOptions& given = host.options();
    const GameHooks& game = host.hooks();
    MonkeyOptions options;
    // The seed is read without a test, so it must be set before this is called.
    options.seed = *given.monkeySeed;
    options.minutes = given.monkeyMinutes;
    options.scene = given.monkeyScene;
    // Tested before the run, so that a misspelt name costs no simulated time.
    if (!options.scene.empty() && options.scene != "all" && lineStation(game.line, options.scene) < 0) {
        std::string names;
        for (const LineStation& station : game.line) {
            names += " " + station.scene;
        }
        printError("mendora: --monkey-scene " + options.scene + ": not a scene of the line (all," + names + ")");
        return 2;
    }
    const MonkeyReport report = Monkey(host, game, options).run();
    printError("mendora: " + report.summary);
    if (!report.failure.empty()) {
        printError("mendora: the monkey failed: " + report.failure);
    }
    return report.exitCode;
}

}  // namespace desktop
