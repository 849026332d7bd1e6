/*
 * Checks what the service client reports when it must answer from files: the cache ads.data in the
 * writable directory or, without one, the sample among the resources. The first test walks a table
 * of cache states, the second takes the whole path from a call made without network, and the third
 * covers writing the cache. Results are compared as the text that the recording delegate makes of
 * each callback, in order, and parse errors as lines on standard error. The cache, the delegate's
 * list and the resource root outlive a single table row, so each row sets them up again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loom/platform/FileUtils.h"
#include "service/FileOperation.h"
#include "service/ServiceAnswers.h"
#include "service/ServiceTestSupport.h"
#include "shell/BuildSettings.h"

namespace servicetest {
namespace {

namespace fs = std::filesystem;

class ServiceCacheTest : public ServiceTest {};

// One cache state and what it owes. The calls must match exactly and in order; an error ending in
// '*' need only match up to the star.
struct FileCase {
    const char* name;
    std::optional<std::string> cache;  // none: no cache file
    // Chooses between the real resource tree and an empty directory. Rows with a broken cache
    // leave the sample in reach and still expect null placements or no games: the sample stands in
    // for an absent cache, not for a bad one.
    bool sampleThere;
    // Placements and Games each owe one callback. Both owes the two, placements first, except when
    // the placements member is missing altogether: then the games callback doesn't come.
    FallbackKind kind;
    std::vector<std::string> calls;
    std::vector<std::string> errors;
};

TEST_F(ServiceCacheTest, EachCacheStateOwesExactlyTheResultsOfItsKind) {
    const std::string iconBase = "http://127.0.0.1:1";
    const std::string good = cachedAnswer(iconBase);
    const std::string games = R"("crossPromo":)" + crossPromo({gameEntry("CachedGame", 7, iconBase + "/x")});
    // The second element is a number where an object is expected. The error counts from one, so
    // the element at index 1 is reported as 2.
    const std::string badElement =
        rootObject({R"("adPlacementPriorities":[)" + placement("at_end", network("A", "Banner", 1)) + ",7]", games});
    // Still good JSON, padded to the largest answer the client keeps, and one byte past it.
    const auto padded = [&good](std::size_t size) { return good + std::string(size - good.size(), ' '); };
    // Spaces after the root are legal JSON, so only the size differs between the two padded rows.
    // The padding is size minus the length of the good text, unsigned, so the cap must not be
    // smaller than that text.
    const auto cap = static_cast<std::size_t>(buildsettings::kServiceAnswerMaxBytes);
    const std::vector<FileCase> cases = {
        {.name = "good cache, both",
         .cache = good,
         .sampleThere = true,
         .kind = FallbackKind::Both,
         .calls = {kCachedAds, "games(false):CachedGame/7"},
         .errors = {}},
        {.name = "good cache, placements only",
         .cache = good,
         .sampleThere = true,
         .kind = FallbackKind::Placements,
         .calls = {kCachedAds},
         .errors = {}},
        {.name = "good cache, games only",
         .cache = good,
         .sampleThere = true,
         .kind = FallbackKind::Games,
         .calls = {"games(false):CachedGame/7"},
         .errors = {}},
        {.name = "placements missing, both: no games call",
         .cache = rootObject({games}),
         .sampleThere = true,
         .kind = FallbackKind::Both,
         .calls = {"ads:null"},
         .errors = {"error: Ad Placement Priorities is not a valid JSON Array"}},
        {.name = "placements missing, games only",
         .cache = rootObject({games}),
         .sampleThere = true,
         .kind = FallbackKind::Games,
         .calls = {"games(false):CachedGame/7"},
         .errors = {}},
        {.name = "a bad placement still lets the games through",
         .cache = badElement,
         .sampleThere = true,
         .kind = FallbackKind::Both,
         .calls = {"ads:null", "games(false):CachedGame/7"},
         .errors = {"error: commit data 2 is not an object"}},
        {.name = "crossPromo missing",
         .cache = rootObject({kGoodPlacements}),
         .sampleThere = true,
         .kind = FallbackKind::Both,
         .calls = {kGoodAds, "games(false):"},
         .errors = {}},
        {.name = "empty promotion list",
         .cache = rootObject({kGoodPlacements, R"("crossPromo":{"crossPromoDetails":[]})"}),
         .sampleThere = true,
         .kind = FallbackKind::Games,
         .calls = {"games(false):"},
         .errors = {}},
        {.name = "cache not JSON",
         .cache = std::string("{\"adPlacementPriorities\":"),
         .sampleThere = true,
         .kind = FallbackKind::Both,
         .calls = {"ads:null", "games(false):"},
         .errors = {"error: on line 1: *"}},
        {.name = "cache root an array",
         .cache = std::string("[]"),
         .sampleThere = true,
         .kind = FallbackKind::Placements,
         .calls = {"ads:null"},
         .errors = {"error: root is not a valid JSON object"}},
        {.name = "neither file",
         .cache = std::nullopt,
         .sampleThere = false,
         .kind = FallbackKind::Both,
         .calls = {"ads:null", "games(false):"},
         .errors = {}},
        {.name = "neither file, games only",
         .cache = std::nullopt,
         .sampleThere = false,
         .kind = FallbackKind::Games,
         .calls = {"games(false):"},
         .errors = {}},
        {.name = "a cache as large as an answer may be",
         .cache = padded(cap),
         .sampleThere = false,
         .kind = FallbackKind::Both,
         .calls = {kCachedAds, "games(false):CachedGame/7"},
         .errors = {}},
        {.name = "a cache larger than any answer is not read",
         .cache = padded(cap + 1),
         .sampleThere = false,
         .kind = FallbackKind::Both,
         .calls = {"ads:null", "games(false):"},
         .errors = {}},
    };
    const fs::path noResources = root / "no-resources";
    // An empty resource root makes the sample impossible to find.
    fs::create_directories(noResources);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before may have left a cache. Removing a file that isn't there is no error, so
        // this also works on the first row.
        fs::remove(writable / "ads.data");
        if (c.cache) {
            writeCache(*c.cache);
        }
        // Must precede the read below, which looks for the sample under this root.
        loom::FileUtils::getInstance().setResourceRoot(c.sampleThere ? MENDORA_RESOURCE_DIR : noResources.string());
        delegate.calls.clear();
        loom::RefPtr<PindleHTTPServiceX> client = makeClient();
        ::testing::internal::CaptureStderr();
        client->getGameImplementationFromFile(c.kind);
        // The capture ends before the pump runs, so the errors have to be written during the file
        // read itself, and output of later icon transfers isn't counted.
        const std::vector<std::string> errors = splitLines(::testing::internal::GetCapturedStderr());
        EXPECT_TRUE(pumpUntilIdle());
        EXPECT_EQ(delegate.calls, c.calls);
        // Fatal, because the loop uses the same index for both lists.
        ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            const std::string& want = c.errors[i];
            if (want.back() == '*') {
                EXPECT_EQ(errors[i].rfind(want.substr(0, want.size() - 1), 0), 0u) << errors[i];
            } else {
                EXPECT_EQ(errors[i], want);
            }
        }
    }
}

TEST_F(ServiceCacheTest, WithoutNetworkOrCacheTheShippedSampleIsParsedAsTheCache) {
    const std::optional<std::string> sample = loom::FileUtils::getInstance().getStringFromFile("SampleJson.txt");
    ASSERT_TRUE(sample.has_value()) << "the resource tree lacks SampleJson.txt";
    // Status 0 stands for no network, which sends the ordinary call below to the files.
    setNetworkStatus(0);
    loom::RefPtr<PindleHTTPServiceX> client = makeClient();
    // Looking for a cache that isn't there must leave the popup setting as it was, whichever value
    // it had.
    const bool notified = loom::FileUtils::getInstance().isPopupNotify();
    client->makeGameImplementationCall(kGameKey, "", "");
    EXPECT_TRUE(pumpUntilIdle());
    EXPECT_EQ(loom::FileUtils::getInstance().isPopupNotify(), notified);

    ASSERT_EQ(delegate.calls.size(), 2u);
    // Each entry reads name#index/priority/type, so ADMOB#1/2/Interstitial is the second network
    // of its placement, with priority 2. The placements are listed by tag in alphabetical order.
    EXPECT_EQ(delegate.calls[0],
              "ads:at_end=[CHARTBOOST#0/1/Interstitial,ADMOB#1/2/Interstitial];"
              "at_launch=[ADMOB#0/1/Interstitial,CHARTBOOST#1/2/Interstitial,ADMOB#2/1/Banner];"
              "at_mid=[ADMOB#0/1/Interstitial,CHARTBOOST#1/2/Interstitial]");
    EXPECT_EQ(delegate.calls[1],
              "games(false):BubbleBakery/1,PuddlePets/2,RocketRascals/3,GardenGiggles/4,DinoDoodles/5");
    EXPECT_TRUE(logged("SDK::Reading game implementation From File"));
    EXPECT_TRUE(logged("str " + *sample));
    // A sample read is not a cache: nothing is written back.
    EXPECT_FALSE(readCache().has_value());
    // The sample's icons live on hosts the test may not reach: the client refused them before
    // any transport (and so any name look-up) saw them.
    EXPECT_TRUE(transfers->started.empty());
    // One refusal for each of the five games. The games were reported all the same, so a missing
    // icon doesn't hold back the list.
    EXPECT_EQ(countLogged("response failed"), 5u);
    EXPECT_EQ(countLogged("response code: 0"), 5u);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.rfind("error buffer: refused: the host allows only loopback addresses, and ", 0) == 0;
    }));
}

TEST_F(ServiceCacheTest, SaveReplacesTheWholeFileAndAFailedWriteSaysWhere) {
    // The first text is over 5000 characters and the second only two, so any tail left over from
    // the first would show in the reads below.
    ASSERT_TRUE(FileOperation::saveToFile("{\"first\":1, \"long\": \"" + std::string(5000, 'x') + "\"}"));
    ASSERT_TRUE(FileOperation::saveToFile("{}"));
    EXPECT_EQ(readCache(), "{}");
    EXPECT_EQ(FileOperation::readFile(), "{}");
    // No temporary file is left beside the cache.
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(writable)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);

    // A directory in the cache's place cannot be replaced by a file.
    fs::remove(writable / "ads.data");
    // The directory has something in it, so it can't simply be swapped for a file, and the inner
    // one shows afterwards that nothing was deleted.
    fs::create_directories(writable / "ads.data" / "kept");
    EXPECT_FALSE(FileOperation::saveToFile("{}"));
    EXPECT_TRUE(logged("can not create file " + (writable / "ads.data").string()));
    EXPECT_TRUE(fs::is_directory(writable / "ads.data" / "kept"));
    // With a directory in the cache's place, the path comes back empty instead of naming it.
    EXPECT_EQ(FileOperation::getFilePath(), "");
}

}  // namespace
}  // namespace servicetest
