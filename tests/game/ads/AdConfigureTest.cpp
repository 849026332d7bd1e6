/*
 * Checks how placements sent by the service become the interstitial lists and the banner chain.
 * Small helpers build a dictionary from tag to list of entries, which goes in through
 * PAS_Initialize or configureDictionary. Each entry is then sorted into place by its tag, type and
 * priority, and the tests read the resulting members, the log and the host calls. An answer
 * without placements takes the other path and brings the built-in defaults back.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "service/AdPlacementDictionary.h"

namespace {

using ads::test::AdsFixture;
using Strings = std::vector<std::string>;
using Lists = std::map<std::string, std::vector<int>>;

// The rows below fill the fields by position, so their order matters. A lower priority number
// comes first, and the type is matched exactly: "banner" is not "Banner".
struct Entry {
    const char* name;
    int priority;
    const char* type;
};

class AdConfigureTest : public AdsFixture {
protected:
    static NetworkAdList* listOf(const std::vector<Entry>& entries) {
        NetworkAdList* list = NetworkAdList::create();
        // Just the position in the list, not a network number. ADMOB gets 0 here and still ends up
        // as 8, because the number is worked out from the name.
        int id = 0;
        for (const Entry& e : entries) {
            list->addObject(NetworkAdObj::create(e.name, id++, e.priority, e.type));
        }
        return list;
    }
    // Builds one list per tag. std::map hands the tags over in alphabetical order, whatever order
    // a test writes them in.
    static AdPlacementDictionary* placements(const std::map<std::string, std::vector<Entry>>& tags) {
        AdPlacementDictionary* dictionary = AdPlacementDictionary::create();
        for (const auto& [tag, entries] : tags) {
            dictionary->setObject(listOf(entries), tag);
        }
        return dictionary;
    }
};

TEST_F(AdConfigureTest, ThePlacementsOfTheServiceBecomeTheInterstitialListsAndTheBannerChain) {
    struct Case {
        const char* name;
        std::map<std::string, std::vector<Entry>> tags;
        Lists interstitials;
        std::vector<int> banners;
    };
    // The tag at_launch fills game_start, at_mid fills game_mid and at_end fills game_end; a tag
    // spelled game_start is ignored. All three lists exist afterwards, even when empty. Launch and
    // end lists are sorted, so ADMOB 2 and CHARTBOOST 1 give {6, 8}, while the same entries under
    // at_mid stay {8, 6}.
    const std::vector<Case> cases = {
        {.name = "launch interstitials are sorted by priority",
         .tags = {{"at_launch", {{"ADMOB", 2, "Interstitial"}, {"CHARTBOOST", 1, "Interstitial"}}}},
         .interstitials = {{"game_start", {6, 8}}, {"game_mid", {}}, {"game_end", {}}},
         .banners = {}},
        {.name = "mid interstitials keep the order sent",
         .tags = {{"at_mid", {{"ADMOB", 2, "Interstitial"}, {"CHARTBOOST", 1, "Interstitial"}}}},
         .interstitials = {{"game_start", {}}, {"game_mid", {8, 6}}, {"game_end", {}}},
         .banners = {}},
        {.name = "end interstitials are sorted; equal priorities keep their order",
         .tags = {{"at_end",
                   {{"HEYZAP", 3, "Interstitial"}, {"ADMOB", 1, "Interstitial"}, {"CHARTBOOST", 1, "Interstitial"}}}},
         .interstitials = {{"game_start", {}}, {"game_mid", {}}, {"game_end", {8, 6, 5}}},
         .banners = {}},
        {.name = "an unknown or lower-case name is the house ad",
         .tags = {{"at_launch", {{"admob", 1, "Interstitial"}, {"SOMENET", 2, "Interstitial"}}}},
         .interstitials = {{"game_start", {-1, -1}}, {"game_mid", {}}, {"game_end", {}}},
         .banners = {}},
        {.name = "launch banners become the chain; videos, other types and other tags' banners are left out",
         .tags =
             {{"at_launch",
               {{"LEADBOLT", 2, "Banner"}, {"ADMOB", 1, "Banner"}, {"VUNGLE", 1, "Video"}, {"INMOBI", 0, "banner"}}},
              {"at_end", {{"INMOBI", 0, "Banner"}}},
              {"game_start", {{"ADMOB", 0, "Interstitial"}}}},
         .interstitials = {{"game_start", {}}, {"game_mid", {}}, {"game_end", {}}},
         .banners = {8, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads()->PAS_Initialize();
        // Moved off 0 on purpose, so that the check below can tell a reset from an index that was
        // never touched.
        ads()->m_bannerIndex = 1;
        ads()->PAS_Initialize(placements(c.tags));
        EXPECT_EQ(ads()->m_interstitialNetworks, c.interstitials);
        EXPECT_EQ(ads()->m_bannerNetworks, c.banners);
        EXPECT_EQ(ads()->m_bannerIndex, 0u);
    }
}

// Pins the log text line by line. Launch, end and mid entries are logged in that order, before
// types are looked at, so REVMOB shows up although a Video joins no list. The pair 2 and 1 is
// swapped and counted, the pair 1 and 2 is not. The end and banner lists are empty and log only a
// final count of 0.
TEST_F(AdConfigureTest, BuildingTheListsLogsEachEntryAndEverySortingStep) {
    ads()->PAS_Initialize(placements({
        {"at_launch", {{"ADMOB", 2, "Interstitial"}, {"CHARTBOOST", 1, "Interstitial"}}},
        {"at_end", {{"REVMOB", 1, "Video"}}},
        {"at_mid", {{"HEYZAP", 4, "Interstitial"}}},
    }));
    EXPECT_EQ(m_log, (Strings{
                         "At_Launch ADMOB",
                         "At_Launch CHARTBOOST",
                         "at_end",
                         "AT_End REVMOB",
                         "At_Mid HEYZAP",
                         "priority List Array Interstitals Start",
                         "Sorted Array y==0 x==0",
                         "Sorted Array obj==2 obj1==1",
                         "Sorted Array Count 1",
                         "Sorted Array y==0 x==1",
                         "Sorted Array obj==1 obj1==2",
                         "Sorted Array Count End 1",
                         "priority List CHARTBOOST",
                         "priority List ADMOB",
                         "priority List Array Interstitals Start CHARTBOOST",
                         "priority List Array Interstitals Start ADMOB",
                         "priority List Array Interstitals Start HEYZAP",
                         "priority List Array Interstitals End",
                         "Sorted Array Count End 0",
                         "priority List Array Banner",
                         "Sorted Array Count End 0",
                     }));
}

// Priorities 3, 1, 2, 1 for A to D must come out as B, D, C, A. B stays ahead of D because equal
// priorities are not swapped.
TEST_F(AdConfigureTest, BubbleSortOrdersByPriorityAndKeepsTiesInOrder) {
    NetworkAdList* list = listOf({{"A", 3, "Banner"}, {"B", 1, "Banner"}, {"C", 2, "Banner"}, {"D", 1, "Banner"}});
    // The list is sorted in place and the same pointer comes back, so the names can be read from
    // the original variable.
    ASSERT_EQ(PindleAdServiceX::bubble_sort(list), list);
    Strings names;
    for (NetworkAdObj* entry : *list) {
        names.push_back(entry->getAdName());
    }
    EXPECT_EQ(names, (Strings{"B", "D", "C", "A"}));
    EXPECT_EQ(PindleAdServiceX::bubble_sort(nullptr), nullptr);
}

// A ready report says that a network has an ad loaded. New placements keep such reports, but an
// answer without placements reinstalls the defaults and drops them.
TEST_F(AdConfigureTest, ReadyReportsSurviveAServiceAnswerWithPlacementsButNotOneWithout) {
    ads()->PAS_Initialize();
    ads()->PAS_InterstitialReady(8, "game_start");
    ads()->configureDictionary(placements({{"at_launch", {{"ADMOB", 1, "Interstitial"}, {"ADMOB", 2, "Banner"}}}}));
    EXPECT_EQ(ads()->m_readyNetworks["game_start"], std::vector<int>{8});
    EXPECT_EQ(m_host->callsTo("adMobInitializeBanner").size(), 1u);  // the chain restarts
    forget();
    // Proves that the kept report is usable, and uses it up.
    ads()->PAS_ShowInterstitial("game_start");
    EXPECT_EQ(m_host->callsTo("adMobPresentInterstaial").size(), 1u);

    // Reported again because the show above consumed the first report; without this the empty
    // check below would prove nothing.
    ads()->PAS_InterstitialReady(8, "game_start");
    forget();
    ads()->configureDictionary(nullptr);
    EXPECT_TRUE(ads()->m_readyNetworks.empty());
    EXPECT_EQ(ads()->m_interstitialNetworks.at("game_start"), (std::vector<int>{8, 6, 17}));
    EXPECT_EQ(m_host->callsTo("adMobInitializeBanner").size(), 1u);
}

// HOUSE_AD maps to -1, so starting the chain sets the game's own flag. The request is logged and
// reported to analytics like that of any other network.
TEST_F(AdConfigureTest, AServiceChainWithTheHouseBannerTurnsItOn) {
    ads()->PAS_Initialize();
    ads()->configureDictionary(placements({{"at_launch", {{"HOUSE_AD", 1, "Banner"}}}}));
    EXPECT_TRUE(game()->m_houseAdBannerShown);
    EXPECT_TRUE(logged("Pindle Ad Services | Ad Type: Banner | Method: Init | Network: House Ads"));
    EXPECT_EQ(events(), (std::vector<Strings>{{"Monetization", "Ad Requested", "Banner_Requested_House Ads"}}));
}

}  // namespace
