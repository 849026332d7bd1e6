// The cache file of the configuration service's last good answer, read as the client reads it
// when it falls back, once for each kind of fallback. Whatever the file holds, each kind gets
// exactly what it owes: both results (the games left out only when the file has no placement
// array at all), the placements only, or the games only; placements before games.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ServiceFuzzSupport.h"

using fuzzsupport::broken;

namespace {

struct Owed {
    FallbackKind kind;
    const char* name;
    bool placements;
    bool games;
};

constexpr Owed kKinds[] = {
    {FallbackKind::Both, "both", true, true},
    {FallbackKind::Placements, "placements", true, false},
    {FallbackKind::Games, "games", false, true},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::ServiceWorld& world = fuzzsupport::ServiceWorld::get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const Owed& owed : kKinds) {
        {
            fuzzsupport::HeardDelegate delegate;
            loom::RefPtr<PindleHTTPServiceX> client = world.newClient(delegate);
            world.writeCache(text);
            client->getGameImplementationFromFile(owed.kind);
            world.checkHeard(delegate);
            const std::string& heard = delegate.order;
            const std::string what = std::string("kind ") + owed.name + " heard \"" + heard + "\"";
            if (owed.placements && (heard.empty() || heard[0] != 'a' || heard.find('a', 1) != std::string::npos)) {
                broken(what + ": the placements are owed first, once");
            }
            if (!owed.placements && heard.find('a') != std::string::npos) {
                broken(what + ": no placements are owed");
            }
            const std::size_t games = heard.find('g');
            if (games != std::string::npos && heard.find('g', games + 1) != std::string::npos) {
                broken(what + ": the games are owed once at most");
            }
            if (!owed.games && games != std::string::npos) {
                broken(what + ": no games are owed");
            }
            // Only a file whose placements are not an array at all ends before the games.
            if (owed.games && games == std::string::npos &&
                (owed.placements == false || delegate.placements.empty() || delegate.placements[0])) {
                broken(what + ": the games are owed");
            }
        }
        world.settleAndCheckNothingLeft();
    }
    return 0;
}
