#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promo/StoreLinks.h"

namespace {

// A promoted game's package and link come from the service: only the details page of a
// well-formed package may leave the app, whatever else the text holds.
TEST(StoreLinksTest, OnlyDetailsLinksOfPackageNamesAreOpened) {
    struct Case {
        std::string link;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"market://details?id=com.example.game", true},
        {"market://details?id=com.example.game_2.Pro", true},
        {"market://details?id=com", false},  // one part
        {"market://details?id=com.", false},
        {"market://details?id=.com.x", false},
        {"market://details?id=com..x", false},
        {"market://details?id=com.9x", false},
        {"market://details?id=com.x-y", false},
        {"market://details?id=com.x y", false},
        {"market://details?id=com.x&referrer=y", false},
        {"market://details?id=com.x#y", false},
        {"market://details?id=com.x/../y", false},
        {"market://details?id=com.x%0a", false},
        {"market://details?id=" + std::string("com.") + std::string(252, 'a'), false},  // 256 characters
        {"market://details?id=" + std::string("com.") + std::string(251, 'a'), true},   // 255
        {"market://search?q=pub:Someone", false},
        {"MARKET://details?id=com.x", false},
        {"https://play.example.invalid/details?id=com.x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::optional<std::string> link = StoreLinks::checkedDetailsLink(c.link);
        EXPECT_EQ(link.has_value(), c.opens);
        if (link) {
            EXPECT_EQ(*link, c.link);
        }
    }
    EXPECT_EQ(StoreLinks::detailsLink("com.example.game"), "market://details?id=com.example.game");
    EXPECT_FALSE(StoreLinks::detailsLink("com.example.game&x=1").has_value());
}

}  // namespace
