/*
 * Connects the parsed options to checkServiceAnswer and turns its result into stream output and an
 * exit status.
 */
#include "ServiceCheckRun.h"

#include <cstdio>

#include "ErrorLine.h"
#include "HostOptions.h"
#include "ServiceCheck.h"

namespace desktop {

int runServiceCheck(const HostOptions& options) {
    const ServiceCheck check = checkServiceAnswer(options.checkServicePath, options.installedPackages, options.dataDir);
    // Writes nothing for an unreadable file, whose report is empty.
    std::fputs(check.report.c_str(), stdout);
    if (!check.error.empty()) {
        printError(check.error);
    }
    return check.exitCode;
}

}  // namespace desktop
