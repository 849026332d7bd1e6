#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "loom/platform/Image.h"
#include "common/LoopbackServer.h"
#include "service/PromoIconFiles.h"
#include "service/ServiceAnswers.h"
#include "service/ServiceTestSupport.h"
#include "shell/BuildSettings.h"

namespace servicetest {

using namespace testcommon;
namespace {

namespace fs = std::filesystem;

class ServiceIconTest : public ServiceTest {};

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ServiceIconTest, IconsAreSavedAsPngWithoutAlphaAndOnlyInsideTheWritableDirectory) {
    const std::string png = pngBytes(3, 2, root / "scratch.png");
    ASSERT_FALSE(png.empty());
    LoopbackServer icons([&png](const ReceivedRequest& request) {
        if (request.target == "/icons/Alpha" || request.target == "/icons/Gamma.jpg") {
            return Reply{200, "OK", {"Content-Type: image/png"}, png};
        }
        if (request.target == "/icons/Epsilon") {
            return Reply{404, "Not Found", {"Content-Type: image/png"}, png};
        }
        return Reply{200, "OK", {"Content-Type: text/html"}, "<html>not an image</html>"};
    });
    const std::string base = icons.url("");
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    // As written in JSON: the fourth is a\b, the seventh and eighth hold control characters.
    const std::vector<std::string> unsafe = {"../x", "a/b", "..", "a\\\\b", "", ".hidden", "a\\nb", "\\u001b[2J"};
    std::vector<std::string> entries = {gameEntry("Alpha", 1, base + "/icons/Alpha"),
                                        gameEntry("Beta", 2, base + "/icons/Beta"),
                                        gameEntry("Gamma", 3, base + "/icons/Gamma.jpg"),
                                        gameEntry("Delta", 4, refused + "/icons/Delta"),
                                        gameEntry("Epsilon", 5, base + "/icons/Epsilon")};
    for (std::size_t i = 0; i < unsafe.size(); ++i) {
        entries.push_back(gameEntry(unsafe[i], 10 + static_cast<int>(i), base + "/unsafe/" + std::to_string(i)));
    }
    entries.push_back(R"({"priority":20,"gameImpl":{"icon":")" + base + R"(/unsafe/nameless"}})");
    // An older icon of the same name is replaced.
    { std::ofstream(writable / "Gamma.png") << "old icon"; }

    LoopbackServer service([&](const ReceivedRequest&) {
        return Reply{200, "OK", {}, rootObject({kGoodPlacements, R"("crossPromo":)" + crossPromo(entries)})};
    });
    loom::RefPtr<PindleHTTPServiceX> client = makeClient(service.url(""));
    client->makeGameImplementationCall(kGameKey, "", "");
    ASSERT_TRUE(pumpUntil([&] { return logged("SDK::Http Response Game Implementation"); }));
    ASSERT_TRUE(pumpUntilIdle());

    // Only the four usable names were fetched.
    std::set<std::string> asked;
    for (const auto& request : icons.received()) {
        asked.insert(request.target);
    }
    EXPECT_EQ(asked, (std::set<std::string>{"/icons/Alpha", "/icons/Beta", "/icons/Gamma.jpg", "/icons/Epsilon"}));
    ASSERT_TRUE(delegate.lastGames);
    ASSERT_EQ(delegate.lastGames->count(), 14u);
    EXPECT_EQ(delegate.lastGames->objectAtIndex(0)->getLocalImagePath(), (writable / "Alpha.png").string());
    for (std::size_t i = 5; i < 14; ++i) {
        EXPECT_EQ(delegate.lastGames->objectAtIndex(i)->getLocalImagePath(), "")
            << delegate.lastGames->objectAtIndex(i)->getName();
    }

    // Nothing was written anywhere but the cache, the two pictures and the list of the icons
    // the game wrote: an error page is no icon, even one that is a picture.
    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        written.insert(fs::relative(entry.path(), root).string());
    }
    EXPECT_EQ(written, (std::set<std::string>{"writable", "writable/ads.data", "writable/Alpha.png", "writable/Gamma.png",
                                              "writable/promo-icons.txt"}));
    EXPECT_EQ(fileText(writable / "promo-icons.txt"), "Alpha\nGamma\n");

    // RGB without alpha, colours kept.
    const std::string saved = fileText(writable / "Alpha.png");
    ASSERT_GT(saved.size(), 26u);
    EXPECT_EQ(static_cast<int>(saved[25]), 2) << "PNG colour type";
    loom::Image image;
    ASSERT_TRUE(image.initWithImageFile((writable / "Alpha.png").string()));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getData()[0], 200);
    EXPECT_EQ(image.getData()[1], 40);
    EXPECT_EQ(image.getData()[3], 255);
    EXPECT_NE(fileText(writable / "Gamma.png"), "old icon");

    EXPECT_TRUE(logged("gameName == Alpha"));
    EXPECT_TRUE(logged("name == Alpha.png"));
    EXPECT_TRUE(logged("image saved writable path " + (writable / "Alpha.png").string()));
    EXPECT_EQ(countLogged("Image saved successfully"), 2u);
    EXPECT_EQ(countLogged("Image saved unsuccessfully"), 1u);
    EXPECT_EQ(countLogged("response code: 200"), 3u);
    EXPECT_TRUE(logged("response code: 0"));
    EXPECT_TRUE(logged("response code: 404"));
    EXPECT_TRUE(logged("error buffer: HTTP status 404"));
    EXPECT_EQ(countLogged("response failed"), 2u);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.rfind("error buffer: ", 0) == 0 && line.size() > 14; }));
    EXPECT_TRUE(logged("SDK::cPromoObj Name : ../x, Image url : " + base +
                       "/unsafe/0, LocalImagePath :  , Market url == market://details?id=com.example.../x, "
                       "Package Name : com.example.../x"));
    // A refused name is logged, its control characters escaped.
    EXPECT_TRUE(logged("SDK::Game name a\\nb cannot be a file name; the game gets no icon"));
    EXPECT_TRUE(logged("SDK::Game name \\x1b[2J cannot be a file name; the game gets no icon"));
    EXPECT_TRUE(logged("SDK::Game name .hidden cannot be a file name; the game gets no icon"));
    EXPECT_TRUE(logged("SDK::cPromoObj Name : (null), Image url : " + base +
                       "/unsafe/nameless, LocalImagePath :  , Market url == (null), Package Name : (null)"));
    EXPECT_TRUE(logged("SDK::cPromoObj Name : Alpha, Image url : " + base + "/icons/Alpha, LocalImagePath : " +
                       (writable / "Alpha.png").string() +
                       " , Market url == market://details?id=com.example.Alpha, Package Name : com.example.Alpha"));
}

TEST_F(ServiceIconTest, AnIconOfMorePixelsThanTheLimitIsRefusedAndTheOldOneKept) {
    EXPECT_EQ(ServiceTransferLimits::fromBuildSettings().iconMaxPixels,
              static_cast<std::uint64_t>(buildsettings::kServiceIconMaxPixels));
    const std::string fits = pngBytes(32, 32, root / "fits.png");
    const std::string huge = pngBytes(33, 32, root / "huge.png");
    ASSERT_FALSE(fits.empty());
    ASSERT_FALSE(huge.empty());
    LoopbackServer icons([&](const ReceivedRequest& request) {
        return Reply{200, "OK", {"Content-Type: image/png"}, request.target == "/icons/Fits" ? fits : huge};
    });
    LoopbackServer service([&](const ReceivedRequest&) {
        return Reply{200, "OK", {},
                     rootObject({kGoodPlacements, R"("crossPromo":)" +
                                                      crossPromo({gameEntry("Fits", 1, icons.url("/icons/Fits")),
                                                                  gameEntry("Huge", 2, icons.url("/icons/Huge"))})})};
    });
    { std::ofstream(writable / "Huge.png") << "old icon"; }
    loom::RefPtr<PindleHTTPServiceX> client = makeClient(service.url(""));
    ServiceTransferLimits limits = client->getTransferLimits();
    limits.iconMaxPixels = 32 * 32;
    client->setTransferLimits(limits);
    client->makeGameImplementationCall(kGameKey, "", "");
    ASSERT_TRUE(pumpUntil([&] { return logged("SDK::Http Response Game Implementation"); }));
    ASSERT_TRUE(pumpUntilIdle());

    EXPECT_EQ(countLogged("Image saved successfully"), 1u);
    EXPECT_EQ(countLogged("Image saved unsuccessfully"), 1u);
    EXPECT_EQ(fileText(writable / "Huge.png"), "old icon");
    loom::Image saved;
    ASSERT_TRUE(saved.initWithImageFile((writable / "Fits.png").string()));
    EXPECT_EQ(saved.getWidth(), 32);
}

std::set<std::string> iconsIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

// Each start the service names other games; what the game did not write stays.
TEST_F(ServiceIconTest, OnlyTheIconsOfTheGamesInUseStayAndNothingElseIsTouched) {
    const std::string png = pngBytes(2, 2, root / "scratch.png");
    ASSERT_FALSE(png.empty());
    LoopbackServer icons([&png](const ReceivedRequest&) { return Reply{200, "OK", {"Content-Type: image/png"}, png}; });
    { std::ofstream(writable / "Photo 1.png") << "a photo"; }
    { std::ofstream(writable / "Unlisted.png") << "an icon of an older version"; }
    fs::create_directory(writable / "Folder.png");
    { std::ofstream(writable / PromoIconFiles::kListName) << "Folder\n../escape\nGone\n"; }
    { std::ofstream(root / "escape.png") << "outside the folder"; }
    std::string answer;
    LoopbackServer service([&](const ReceivedRequest&) { return Reply{200, "OK", {}, answer}; });
    const std::set<std::string> untouched = {"Photo 1.png", "Unlisted.png", "Folder.png"};
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        std::vector<std::string> entries = {gameEntry("Shared", 0, icons.url("/icons/Shared"))};
        std::set<std::string> expected = untouched;
        expected.insert("Shared.png");
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Start" + std::to_string(start) + "Game" + std::to_string(i);
            entries.push_back(gameEntry(name, i + 1, icons.url("/icons/" + name)));
            expected.insert(name + ".png");
        }
        answer = rootObject({kGoodPlacements, R"("crossPromo":)" + crossPromo(entries)});
        loom::RefPtr<PindleHTTPServiceX> client = makeClient(service.url(""));
        client->makeGameImplementationCall(kGameKey, "", "");
        ASSERT_TRUE(pumpUntil([&] { return logged("SDK::Http Response Game Implementation"); }));
        ASSERT_TRUE(pumpUntilIdle());
        EXPECT_EQ(iconsIn(writable), expected);
        EXPECT_EQ(PromoIconFiles::listed().size(), 5u);
        logLines.clear();
    }
    EXPECT_EQ(fileText(writable / "Photo 1.png"), "a photo");
    EXPECT_EQ(fileText(root / "escape.png"), "outside the folder");

    // An answer that cannot be cached leaves the icons of the cached one in place.
    answer = rootObject({R"("adPlacementPriorities":7)", R"("crossPromo":)" +
                                                             crossPromo({gameEntry("Other", 1, icons.url("/icons/Other"))})});
    const std::set<std::string> before = iconsIn(writable);
    loom::RefPtr<PindleHTTPServiceX> client = makeClient(service.url(""));
    client->makeGameImplementationCall(kGameKey, "", "");
    ASSERT_TRUE(pumpUntil([&] { return logged("SDK::Http Response Game Implementation"); }));
    ASSERT_TRUE(pumpUntilIdle());
    std::set<std::string> after = before;
    after.insert("Other.png");
    EXPECT_EQ(iconsIn(writable), after);
    EXPECT_EQ(countLogged("SDK::Removed the icon " + (writable / "Start3Game0.png").string() +
                          ": no answer names its game"), 0u);
}

TEST_F(ServiceIconTest, PastTheCapTheFirstGamesInTheOrderShownAreTaken) {
    const int cap = buildsettings::kServiceMaxPromotedGames;
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    std::vector<std::string> entries;
    // Sent from the last shown to the first: the game's order is by priority.
    for (int i = cap + 4; i >= 0; --i) {
        entries.push_back(gameEntry("Game" + std::to_string(i), i, refused + "/icons/Game" + std::to_string(i)));
    }
    LoopbackServer service([&](const ReceivedRequest&) {
        return Reply{200, "OK", {}, rootObject({kGoodPlacements, R"("crossPromo":)" + crossPromo(entries)})};
    });
    loom::RefPtr<PindleHTTPServiceX> client = makeClient(service.url(""));
    client->makeGameImplementationCall(kGameKey, "", "");
    ASSERT_TRUE(pumpUntil([&] { return logged("SDK::Http Response Game Implementation"); }));
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_TRUE(delegate.lastGames);
    ASSERT_EQ(delegate.lastGames->count(), static_cast<std::size_t>(cap));
    EXPECT_EQ(delegate.lastGames->objectAtIndex(0)->getName(), "Game0");
    EXPECT_EQ(delegate.lastGames->objectAtIndex(cap - 1)->getName(), "Game" + std::to_string(cap - 1));
    EXPECT_TRUE(logged("SDK::5 promoted games past the first " + std::to_string(cap) + " are not taken"));
    std::size_t iconTransfers = 0;
    for (const loom::HttpTransfer& transfer : transfers->started) {
        const std::size_t at = transfer.url.find("/icons/Game");
        if (at != std::string::npos) {
            ++iconTransfers;
            EXPECT_LT(std::stoi(transfer.url.substr(at + 11)), cap) << transfer.url;
        }
    }
    EXPECT_EQ(iconTransfers, static_cast<std::size_t>(cap));
}

TEST_F(ServiceIconTest, ADownloadWithAnUnusableNameIsNotSent) {
    loom::RefPtr<PindleHTTPServiceX> client = makeClient();
    for (const char* name : {"../x", "a/b", "..", "", ".x", "a\nb", "\x1b[2J"}) {
        client->downLoadImageWithParams("http://127.0.0.1:1/icon", name);
    }
    EXPECT_TRUE(transfers->started.empty());
    client->downLoadImageWithParams("http://127.0.0.1:1/icon", "Fine");
    ASSERT_EQ(transfers->started.size(), 1u);
    const loom::HttpTransfer& icon = transfers->started[0];
    EXPECT_EQ(icon.maxBodyBytes, static_cast<std::size_t>(buildsettings::kServiceIconMaxBytes));
    EXPECT_EQ(icon.transferTimeout, std::chrono::seconds(buildsettings::kServiceTransferTimeoutSeconds));
    EXPECT_EQ(icon.stallLimit.time, std::chrono::seconds(buildsettings::kServiceStallSeconds));
}

}  // namespace
}  // namespace servicetest
