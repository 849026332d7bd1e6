/*
 * Runs a table of links through StoreLinks::checkedDetailsLink and compares acceptance with the
 * expectation in each row. An accepted link must come back unchanged; a refused one must give an
 * empty optional. The package rule is then checked from the other side, where
 * StoreLinks::detailsLink builds the link from a bare package name.
 */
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
    // The accepted rows show what a package may hold: two or more dotted parts, capitals, and
    // digits or underscores after a part's first letter. The length limit sits between the two
    // long rows: 4 + 251 = 255 characters pass, 4 + 252 = 256 do not.
    const std::vector<Case> cases = {
        {.link = "market://details?id=com.example.game", .opens = true},
        {.link = "market://details?id=com.example.game_2.Pro", .opens = true},
        {.link = "market://details?id=com", .opens = false},  // one part
        {.link = "market://details?id=com.", .opens = false},
        {.link = "market://details?id=.com.x", .opens = false},
        {.link = "market://details?id=com..x", .opens = false},
        {.link = "market://details?id=com.9x", .opens = false},
        {.link = "market://details?id=com.x-y", .opens = false},
        {.link = "market://details?id=com.x y", .opens = false},
        {.link = "market://details?id=com.x&referrer=y", .opens = false},
        {.link = "market://details?id=com.x#y", .opens = false},
        {.link = "market://details?id=com.x/../y", .opens = false},
        {.link = "market://details?id=com.x%0a", .opens = false},
        // Package names of 256 and of 255 characters.
        {.link = "market://details?id=" + std::string("com.") + std::string(252, 'a'), .opens = false},
        {.link = "market://details?id=" + std::string("com.") + std::string(251, 'a'), .opens = true},
        {.link = "market://search?q=pub:Someone", .opens = false},
        {.link = "MARKET://details?id=com.x", .opens = false},
        {.link = "https://play.example.invalid/details?id=com.x", .opens = false},
        {.link = "", .opens = false},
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
    // The appended parameter makes the name malformed, so no link is built.
    EXPECT_FALSE(StoreLinks::detailsLink("com.example.game&x=1").has_value());
}

}  // namespace
