#pragma once
// What the two service targets share: a writable directory of their own, the shipped sample
// answer as the app's resource, an HTTP client whose every transfer fails before it leaves
// the process, a delegate that writes down what it hears, and the checks that hold for any
// input: the results owed and nothing more, sorted games, icon files only inside the writable
// directory, no secret in any line, no engine object left behind.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "loom/base/RefPtr.h"
#include "service/AdPlacementDictionary.h"
#include "service/CrossPromo.h"
#include "service/PindleHTTPServiceX.h"
#include "service/PindleServiceDelegate.h"

namespace fuzzsupport {

struct HeardGames {
    loom::RefPtr<CrossPromoList> list;
    bool mode = false;
};

class HeardDelegate : public PindleServiceDelegate {
public:
    void onCrossPromoResponse(CrossPromoList* list, bool superCrossPromoMode) override;
    void onAdMediationResponse(AdPlacementDictionary* placements) override;

    // In the order heard: 'a' for placements, 'g' for games.
    std::string order;
    std::vector<loom::RefPtr<AdPlacementDictionary>> placements;  // null entries for "no data"
    std::vector<HeardGames> games;
};

class ServiceWorld {
public:
    // Once per process.
    static ServiceWorld& get();

    // A fresh client reporting to a fresh delegate, with no cache file on disk.
    loom::RefPtr<PindleHTTPServiceX> newClient(HeardDelegate& delegate);
    // Runs what the HTTP client posted and drains the pool; then checks that every engine
    // object made since newClient() is gone.
    void settleAndCheckNothingLeft();
    void writeCache(const std::string& text) const;
    std::string cachePath() const;

    // Every promise on what a delegate heard, and on the lines written.
    void checkHeard(const HeardDelegate& delegate) const;

private:
    ServiceWorld();
    std::int64_t m_liveBefore = 0;
};

}  // namespace fuzzsupport
