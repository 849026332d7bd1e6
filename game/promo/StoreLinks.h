#pragma once
// The store pages the promotion opens. Every store link leaves the app through open(), so a
// gate can be put in front of them in one place. The links of promoted games come from the
// configuration service: only a details link of a well-formed package name is opened.

#include <optional>
#include <string>

class CrossPromo;

class StoreLinks {
public:
    static constexpr const char* kDetailsPrefix = "market://details?id=";

    // A Java package name: at least two dot-separated parts, each a letter followed by
    // letters, digits or '_'; at most 255 characters.
    static bool isPackageName(const std::string& text);
    // "market://details?id=" + package, when the package is a package name.
    static std::optional<std::string> detailsLink(const std::string& package);
    // The link itself when it is exactly the details link of a package name; else none.
    static std::optional<std::string> checkedDetailsLink(const std::string& link);
    // "market://search?q=pub:" + publisher.
    static std::string publisherSearchLink(const std::string& publisher);

    // A promoted game's page, when its link is a checked details link: tells analytics
    // ("CrossPromoX", action, its package) and opens it. False when nothing was opened.
    static bool openGamePage(const CrossPromo* game, const std::string& action);
    // The publisher's page for the brand (GameManager::m_publisherBrand), told to analytics
    // as ("CrossPromoX", action, the publisher's name).
    static void openPublisherPage(int brand, const std::string& action);

    // Asks the host to open a store link (in the kid-safe build once a grown-up has passed
    // the parental gate).
    static void open(const std::string& link);
};
