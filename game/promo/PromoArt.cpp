/*
 * Builds picture paths and the publisher's name from two numbers; for example, brand 1 with
 * orientation 2 gives "CrossPromoX/splash-pindleapps-landscape.png". Values outside 1 and 2 don't
 * fail but fall to the other side of each test: brand 3 gets the quibbet splash, yet the
 * pindleapps strip.
 */
#include "promo/PromoArt.h"

namespace {
constexpr int kMakersBrand = 1;
constexpr int kSiblingBrand = 2;
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
}  // namespace

std::string PromoArt::loadingSplash(int brand, int orientation) {
    return std::string("CrossPromoX/splash-") + (brand == kMakersBrand ? "pindleapps" : "quibbet") + "-" +
           (orientation == kLandscape ? "landscape" : "portrait") + ".png";
}

std::string PromoArt::playGameBackground(int brand, int orientation) {
    return std::string("CrossPromoX/cpx_scene_") + (brand == kMakersBrand ? "pindle" : "quibbet") + "_" +
           (orientation == kLandscape ? "landscape" : "portrait") + ".png";
}

std::string PromoArt::stripPublisherPicture(int brand, int orientation) {
    return std::string("CrossPromoX/cpx_banner_") + (brand == kSiblingBrand ? "quibbet" : "pindleapps") + "_" +
           (orientation == kPortrait ? "portrait" : "landscape") + ".png";
}

// Tests the brand as stripPublisherPicture() does, so picture and name agree for every value.
std::string PromoArt::publisherName(int brand) { return brand == kSiblingBrand ? "Quibbet Games" : "Pindle Apps"; }
