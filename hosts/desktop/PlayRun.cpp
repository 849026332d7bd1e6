/*
 * Steps the host frame by frame until stepFrame() answers false.
 */
#include "PlayRun.h"

#include "DesktopHost.h"

namespace desktop {

int runPlay(DesktopHost& host) {
    while (host.stepFrame()) {
    }
    return 0;
}

}  // namespace desktop
