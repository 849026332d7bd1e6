#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "loom/platform/Image.h"
#include "common/LoopbackServer.h"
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
    // As written in JSON: the fourth is a\b.
    const std::vector<std::string> unsafe = {"../x", "a/b", "..", "a\\\\b", ""};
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
    ASSERT_EQ(delegate.lastGames->count(), 11u);
    EXPECT_EQ(delegate.lastGames->objectAtIndex(0)->getLocalImagePath(), (writable / "Alpha.png").string());
    for (std::size_t i = 5; i < 11; ++i) {
        EXPECT_EQ(delegate.lastGames->objectAtIndex(i)->getLocalImagePath(), "")
            << delegate.lastGames->objectAtIndex(i)->getName();
    }

    // Nothing was written anywhere but the cache and the two pictures: an error page is no
    // icon, even one that is a picture.
    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        written.insert(fs::relative(entry.path(), root).string());
    }
    EXPECT_EQ(written, (std::set<std::string>{"writable", "writable/ads.data", "writable/Alpha.png", "writable/Gamma.png"}));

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

TEST_F(ServiceIconTest, ADownloadWithAnUnusableNameIsNotSent) {
    loom::RefPtr<PindleHTTPServiceX> client = makeClient();
    for (const char* name : {"../x", "a/b", "..", ""}) {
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
