#pragma once
// `mendora --check-service FILE`: reads a configuration-service answer with the game's own
// reading code and says in plain text what the game would do with it, before it reaches a
// device: the interstitial orders, the banner chain, the super-cross-promotion switch, the
// promoted games and what the strip and the play-game page would show, and every value that
// was rejected or taken by default. The file is read as the game reads its cached answer (a
// regular file only, at most the answer's cap), and every text of the answer in the report is
// escaped, so that none can add lines of its own or speak to the terminal.

#include <string>
#include <vector>

namespace desktop {

struct ServiceCheck {
    // 0: the game uses the whole answer (and keeps it as its last good one); 1: the game falls
    // back from some or all of it; 2: the file could not be read.
    int exitCode = 2;
    std::string report;  // for standard output
    std::string error;   // for standard error, when the file could not be read
};

constexpr int kServiceUsable = 0;
constexpr int kServiceFallsBack = 1;
constexpr int kServiceUnreadable = 2;

// `installed` are the packages the device would report installed; icons are looked for in
// `dataDir` when one is given.
ServiceCheck checkServiceAnswer(const std::string& path, const std::vector<std::string>& installed,
                                const std::string& dataDir);

}  // namespace desktop
