#include <gtest/gtest.h>

#include <regex>
#include <utility>
#include <vector>

#include "shell/BuildSettings.h"

namespace {

TEST(BuildSettingsTest, IdsHaveTheFormsTheServicesExpect) {
    EXPECT_TRUE(std::regex_match(buildsettings::kAnalyticsTrackingId, std::regex("[A-Z]{2}-[0-9]{8}-[0-9]{2}")));
    EXPECT_TRUE(std::regex_match(buildsettings::kServiceGameId,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    for (const char* url : {buildsettings::kServiceProductionBaseUrl, buildsettings::kServiceDevelopmentBaseUrl}) {
        EXPECT_TRUE(std::regex_match(url, std::regex("https?://[^/ ]+")));
    }
}

bool matches(const char* text, const char* pattern) { return std::regex_match(text, std::regex(pattern)); }

TEST(BuildSettingsTest, AdNetworkIdsHaveTheFormsTheNetworksExpect) {
    const std::vector<std::pair<const char*, const char*>> texts = {
        {buildsettings::kAdMobBannerUnitId, "[0-9a-f]{15}"},
        {buildsettings::kChartboostAppId, "[0-9a-f]{24}"},
        {buildsettings::kChartboostAppSignature, "[0-9a-f]{40}"},
        {buildsettings::kLeadboltBannerSectionId, "[0-9]{9}"},
        {buildsettings::kLeadboltNotificationSectionId, "[0-9]{9}"},
        {buildsettings::kLeadboltAppWallSectionId, "[0-9]{9}"},
        {buildsettings::kInMobiAppId, "[0-9a-f]{32}"},
        {buildsettings::kPlayHavenToken, "[0-9a-f]{32}"},
        {buildsettings::kPlayHavenSecret, "[0-9a-f]{32}"},
        {buildsettings::kAdColonyAppId, ".{15}"},
        {buildsettings::kVungleAppId, ".{16}"},
    };
    for (const auto& [text, pattern] : texts) {
        EXPECT_TRUE(matches(text, pattern)) << text << " against " << pattern;
    }
    for (long long number : {static_cast<long long>(buildsettings::kHeyZapNumber), buildsettings::kInMobiBannerSlotLarge,
                             buildsettings::kInMobiBannerSlotMedium, buildsettings::kInMobiBannerSlotSmall,
                             buildsettings::kInMobiInterstitialSlot}) {
        EXPECT_TRUE(number >= 100000000 && number <= 999999999) << number;
    }
}

}  // namespace
