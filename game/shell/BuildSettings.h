#pragma once
// Every id, key and address the game is built with, in one place. The values here are
// placeholders of the right forms; a release build replaces this file's values, nothing else.

#ifndef MENDORA_KID_SAFE
#define MENDORA_KID_SAFE 0
#endif

namespace buildsettings {

// The kid-safe build (the CMake option MENDORA_KID_SAFE): every call that takes the child out
// of the game (rating, store and web pages, more apps, the app of the day, sharing) waits for
// a grown-up's right answer at the parental gate.
inline constexpr bool kKidSafe = MENDORA_KID_SAFE != 0;

// Analytics web-property id: two letters, a dash, eight digits, a dash, two digits.
inline constexpr const char* kAnalyticsTrackingId = "MX-00000000-01";

// The game's id at the configuration service: a UUID in its usual textual form.
inline constexpr const char* kServiceGameId = "6d656e64-6f72-4100-8000-000000000001";

// The configuration service's base addresses (no trailing slash).
inline constexpr const char* kServiceProductionBaseUrl = "https://service.invalid";
inline constexpr const char* kServiceDevelopmentBaseUrl = "http://127.0.0.1:8080";

// Limits of the service's transfers. A real answer is a few kilobytes and an icon a few hundred;
// anything past these caps is refused (and never cached). A transfer is given up after the
// time-out in all, or when fewer than the stall rate's bytes arrive each second for the stall
// time (a server that took the connection and went silent), and the cache answers instead.
inline constexpr long kServiceAnswerMaxBytes = 2L * 1024 * 1024;
inline constexpr long kServiceIconMaxBytes = 4L * 1024 * 1024;
// A few kilobytes of PNG can hold a picture of gigabytes; an icon is shown a hundred or so pixels
// wide, so a downloaded one larger than this many pixels is refused before it is decoded.
inline constexpr long kServiceIconMaxPixels = 1024L * 1024;
// A real answer promotes a dozen games or so; past this many, the first in the order the game
// shows them are taken and the rest refused (each would cost an icon download and a file).
inline constexpr int kServiceMaxPromotedGames = 100;
inline constexpr int kServiceTransferTimeoutSeconds = 120;
inline constexpr int kServiceStallSeconds = 30;
inline constexpr long kServiceStallBytesPerSecond = 1;

// The maker's privacy-policy page, opened from the privacy notice (which shows it without its
// scheme), and the support mail address the notice ends with.
inline constexpr const char* kPrivacyPolicyUrl = "https://www.pindleapps.invalid/privacy-policy";
inline constexpr const char* kSupportMailAddress = "support@pindleapps.invalid";

// Ad networks. Hexadecimal texts use lower-case digits; every slot and section number has
// nine digits.
// AdMob banner unit: 15 hexadecimal characters.
inline constexpr const char* kAdMobBannerUnitId = "0000000000000a1";
// Chartboost application id (24 hexadecimal characters) and signature (40).
inline constexpr const char* kChartboostAppId = "000000000000000000000c01";
inline constexpr const char* kChartboostAppSignature = "000000000000000000000000000000000000c0de";
// HeyZap publisher number: nine digits.
inline constexpr int kHeyZapNumber = 100000001;
// Leadbolt section ids: nine-digit texts.
inline constexpr const char* kLeadboltBannerSectionId = "100000002";
inline constexpr const char* kLeadboltNotificationSectionId = "100000003";
inline constexpr const char* kLeadboltAppWallSectionId = "100000004";
// InMobi application id (32 hexadecimal characters) and its nine-digit slots.
inline constexpr const char* kInMobiAppId = "000000000000000000000000000001a1";
inline constexpr long long kInMobiBannerSlotLarge = 100000005;
inline constexpr long long kInMobiBannerSlotMedium = 100000006;
inline constexpr long long kInMobiBannerSlotSmall = 100000007;
inline constexpr long long kInMobiInterstitialSlot = 100000008;
// PlayHaven token and secret: 32 hexadecimal characters each.
inline constexpr const char* kPlayHavenToken = "0000000000000000000000000000000b";
inline constexpr const char* kPlayHavenSecret = "0000000000000000000000000000000c";
// AdColony application id: 15 characters.
inline constexpr const char* kAdColonyAppId = "app000000000001";
// Vungle application id: 16 characters.
inline constexpr const char* kVungleAppId = "mendora000000001";

}  // namespace buildsettings
