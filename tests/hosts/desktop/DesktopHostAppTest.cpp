#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DesktopHostApp.h"
#include "HostOptions.h"
#include "loom/platform/HostCall.h"
#include "loom/platform/HostCallRegistry.h"
#include "loom/platform/Image.h"

namespace {

namespace fs = std::filesystem;

class DesktopHostAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        gallery = fs::temp_directory_path() / ("mendora-gallery-" + std::to_string(::getpid())) / "gallery";
        fs::remove_all(gallery.parent_path());
    }
    void TearDown() override {
        loom::HostCalls::shared().setBackend(nullptr);
        fs::remove_all(gallery.parent_path());
    }
    void install(const desktop::HostOptions& options, desktop::Gallery where = {}) {
        if (where.folders.empty()) {
            where.folders = {gallery.string()};
        }
        loom::HostCalls::shared().setBackend(desktop::makeDesktopHostApp(
            options,
            [](loom::Image& out) {
                std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
                return out.initWithRawRGBA(4, 4, pixels);
            },
            std::move(where)));
    }
    loom::HostCalls& host() { return loom::HostCalls::shared(); }
    fs::path gallery;
};

constexpr const char* kAds = "com/pindleapps/AdNetworks/AdsHandler";

TEST_F(DesktopHostAppTest, NetworkAndInstalledAppsAnswerWhatTheCommandLineSays) {
    desktop::HostOptions options;
    options.network = desktop::NetworkMode::On;
    options.installedPackages = {"org.example.one"};
    install(options);
    EXPECT_EQ(host().callInt(kAds, "NetworkIsPresent", "()I"), 2);
    EXPECT_TRUE(host().callBool(kAds, "isApplicationInstalled", "(Ljava/lang/String;)Z", "org.example.one"));
    EXPECT_FALSE(host().callBool(kAds, "isApplicationInstalled", "(Ljava/lang/String;)Z", "org.example.two"));
    EXPECT_TRUE(host().callBool("com/android/googleplayservices/GameCenter", "isApplicationInstalled",
                                "(Ljava/lang/String;)Z", "org.example.one"));

    install(desktop::HostOptions{});
    EXPECT_EQ(host().callInt(kAds, "NetworkIsPresent", "()I"), 0);
    // Served on this machine, the service must still run.
    options.network = desktop::NetworkMode::Loopback;
    install(options);
    EXPECT_EQ(host().callInt(kAds, "NetworkIsPresent", "()I"), 2);
}

TEST_F(DesktopHostAppTest, RecordedMethodsAreFoundAndOthersAreMissing) {
    install(desktop::HostOptions{});
    const auto sendEvent = host().call(loom::HostType::Void, kAds, "GASendEvent",
                                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                       {std::string("a"), std::string("b"), std::string("c")});
    EXPECT_TRUE(sendEvent.found);
    EXPECT_TRUE(host().call(loom::HostType::Void, "org/loom/LoomActivity", "openURL", "(Ljava/lang/String;)V",
                            {std::string("market://details?id=org.example")})
                    .found);
    EXPECT_FALSE(host().call(loom::HostType::Void, kAds, "adMobPresentInterstaial", "()V", {}).found);
    EXPECT_FALSE(host().call(loom::HostType::Void, kAds, "GAStartServices", "(Ljava/lang/String;)V",
                             {std::string("MX-00000000-01")})
                     .found);
}

TEST_F(DesktopHostAppTest, ScreenshotsGoIntoTheGalleryUnderNewNamesAndNeverOutside) {
    install(desktop::HostOptions{});
    host().callVoid(kAds, "saveScreenshotToGallery", "(Ljava/lang/String;)V", "mendora");
    host().callVoid(kAds, "saveScreenshotToGallery", "(Ljava/lang/String;)V", "mendora");
    host().callVoid(kAds, "saveScreenshotToGallery", "(Ljava/lang/String;)V", "../../escape");
    EXPECT_TRUE(fs::exists(gallery / "mendora-1.png"));
    EXPECT_TRUE(fs::exists(gallery / "mendora-2.png"));
    EXPECT_TRUE(fs::exists(gallery / "escape-1.png"));
    EXPECT_FALSE(fs::exists(gallery.parent_path().parent_path() / "escape-1.png"));
    loom::Image saved;
    EXPECT_TRUE(saved.initWithImageFile((gallery / "mendora-1.png").string()));
    EXPECT_EQ(saved.getWidth(), 4);
}

TEST_F(DesktopHostAppTest, APhotoGoesToTheFirstFolderThatCanBeMadeAndItsPathIsTold) {
    fs::create_directories(gallery.parent_path());
    // A file where the pictures folder should be: the photo goes to the fallback.
    std::ofstream(gallery.parent_path() / "Pictures") << "not a folder";
    std::vector<std::string> told;
    desktop::Gallery where{{(gallery.parent_path() / "Pictures" / "Mendora").string(), gallery.string()},
                           [&told](const std::string& path) { told.push_back(path); }, nullptr};
    install(desktop::HostOptions{}, std::move(where));
    host().callVoid(kAds, "saveScreenshotToGallery", "(Ljava/lang/String;)V", "mendora");
    EXPECT_EQ(told, std::vector<std::string>{(gallery / "mendora-1.png").string()});
    EXPECT_TRUE(fs::is_regular_file(gallery / "mendora-1.png"));

    // Nowhere to write: nothing is told, nothing breaks.
    told.clear();
    install(desktop::HostOptions{},
            desktop::Gallery{{(gallery.parent_path() / "Pictures" / "x").string()},
                             [&told](const std::string& path) { told.push_back(path); }, nullptr});
    host().callVoid(kAds, "saveScreenshotToGallery", "(Ljava/lang/String;)V", "mendora");
    EXPECT_TRUE(told.empty());
}

}  // namespace
