/*
 * Turns promoted games and publisher brands into store links and hands them to the link-out gate.
 * A game's link passes through checkedDetailsLink(), detailsLink() and isPackageName() before
 * open() gets it; a publisher link is built here from a fixed name.
 */
#include "promo/StoreLinks.h"

#include <string_view>

#include "bridge/AppBridges.h"
#include "loom/base/Log.h"
#include "loom/platform/HostCallActivity.h"
#include "overlays/LinkOutGate.h"
#include "promo/PromoArt.h"
#include "service/CrossPromo.h"

namespace {

constexpr std::size_t kMaxPackageName = 255;

// Plain ASCII ranges, so the answer doesn't change with the locale.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// One pass, with partStart true at the start and after each dot. "com.game" passes; "com" has one
// part, "com..game" and "com.1game" fail at a part's first character, and "com.game." ends with
// partStart still true.
bool StoreLinks::isPackageName(const std::string& text) {
    if (text.empty() || text.size() > kMaxPackageName) {
        return false;
    }
    int parts = 0;
    bool partStart = true;
    for (char c : text) {
        if (partStart) {
            if (!isLetter(c)) {
                return false;
            }
            partStart = false;
            ++parts;
        } else if (c == '.') {
            partStart = true;
        } else if (!isLetter(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    return !partStart && parts >= 2;
}

std::optional<std::string> StoreLinks::detailsLink(const std::string& package) {
    if (!isPackageName(package)) {
        return std::nullopt;
    }
    return std::string(kDetailsPrefix) + package;
}

std::optional<std::string> StoreLinks::checkedDetailsLink(const std::string& link) {
    const std::string_view prefix(kDetailsPrefix);
    if (link.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    // The remainder must be a package name as a whole, so "&" or another parameter after the
    // package makes the link fail.
    return detailsLink(link.substr(prefix.size()));
}

std::string StoreLinks::publisherSearchLink(const std::string& publisher) {
    return "market://search?q=pub:" + publisher;
}

bool StoreLinks::openGamePage(const CrossPromo* game, const std::string& action) {
    if (game == nullptr || game->getMarketUrl().empty()) {
        return false;
    }
    const std::optional<std::string> link = checkedDetailsLink(game->getMarketUrl());
    if (!link) {
        loom::logLine("CrossPromoX: a promoted game's link is not a store page; not opened");
        return false;
    }
    // Sent before the gate is asked, so it counts accepted taps, not pages opened.
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", action, game->getPackageName());
    open(*link);
    return true;
}

void StoreLinks::openPublisherPage(int brand, const std::string& action) {
    const std::string name = PromoArt::publisherName(brand);
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", action, name);
    open(publisherSearchLink(name));
}

void StoreLinks::open(const std::string& link) {
    // The link is captured by copy, so the callback doesn't depend on the caller's string.
    LinkOutGate::whenAllowed(nullptr, [link] { loom::openURL(link); });
}
