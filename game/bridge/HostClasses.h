#pragma once
// The host application's classes, by the class path the host-call seam looks them up with.

namespace hostclass {
inline constexpr const char* kAdsHandler = "com/pindleapps/AdNetworks/AdsHandler";
inline constexpr const char* kGameCenter = "com/android/googleplayservices/GameCenter";
inline constexpr const char* kVelmora = "com/pindleapps/velmora/Velmora";
}  // namespace hostclass
