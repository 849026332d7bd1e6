#pragma once
// Every id, key and address the game is built with, in one place. The values here are
// placeholders of the right forms; a release build replaces this file's values, nothing else.

namespace buildsettings {

// Analytics web-property id: two letters, a dash, eight digits, a dash, two digits.
inline constexpr const char* kAnalyticsTrackingId = "MX-00000000-01";

// The game's id at the configuration service: a UUID in its usual textual form.
inline constexpr const char* kServiceGameId = "6d656e64-6f72-4100-8000-000000000001";

// The configuration service's base addresses (no trailing slash).
inline constexpr const char* kServiceProductionBaseUrl = "https://service.invalid";
inline constexpr const char* kServiceDevelopmentBaseUrl = "http://127.0.0.1:8080";

}  // namespace buildsettings
