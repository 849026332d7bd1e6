/*
 * Matches the build constants against full-length regular expressions, so it checks their form
 * only: a different id of the same shape passes too.
 */
#include <gtest/gtest.h>

#include <regex>

#include "shell/BuildSettings.h"

namespace {

TEST(BuildSettingsTest, IdsHaveTheFormsTheServicesExpect) {
    EXPECT_TRUE(std::regex_match(buildsettings::kAnalyticsTrackingId, std::regex("[A-Z]{2}-[0-9]{8}-[0-9]{2}")));
    EXPECT_TRUE(std::regex_match(buildsettings::kServiceGameId,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    // regex_match must consume the whole string, so a path or even a trailing slash fails.
    for (const char* url : {buildsettings::kServiceProductionBaseUrl, buildsettings::kServiceDevelopmentBaseUrl}) {
        EXPECT_TRUE(std::regex_match(url, std::regex("https?://[^/ ]+")));
    }
}

}  // namespace
