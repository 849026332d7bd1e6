#pragma once
// The promotion's pictures and publisher, chosen by GameManager's m_publisherBrand (1 the
// maker's brand, 2 the sibling brand) and m_orientation (2 landscape, 1 portrait). The
// splash and the play-game page show the maker's brand exactly for brand 1 and landscape
// exactly for orientation 2; the strip shows the sibling brand exactly for brand 2 and
// portrait exactly for orientation 1.

#include <string>

class PromoArt {
public:
    static std::string loadingSplash(int brand, int orientation);
    static std::string playGameBackground(int brand, int orientation);
    static std::string stripPublisherPicture(int brand, int orientation);
    // The publisher whose store page the strip's picture opens.
    static std::string publisherName(int brand);
};
