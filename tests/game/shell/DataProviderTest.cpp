/*
 * Builds the catalogue lists through the static DataProvider functions and compares them with
 * expected values. The first test walks a table with one row for each builder and checks size,
 * category, unique names and the paths of the last item. The second picks single items and reads
 * the fields that their own types add, such as colours and the two costume pictures. Both hold the
 * lists in RefPtrs while reading and drain the autorelease pool at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/RefPtr.h"
#include "shell/DataProvider.h"

namespace {

// One row for a list: the function that builds it and what is expected of it. Only the last item's
// name and paths are spelled out; its number equals the list's size, so a numbering that starts or
// stops wrongly shows there.
struct KindCase {
    ItemList* (*build)();
    const char* category;
    std::size_t size;
    const char* last;
    const char* lastGrid;
    const char* lastInGame;
};

TEST(DataProviderTest, EveryListHasItsSizeCategoryAndPaths) {
    const KindCase cases[] = {
        {.build = DataProvider::getClotheData,
         .category = "Clothe",
         .size = 8,
         .last = "cloth_8",
         .lastGrid = "Images/ClotheSelection/ClotheGrid/cloth_8_grid.png",
         .lastInGame = "cloth_8.png"},
        {.build = DataProvider::getThreadData,
         .category = "Thread",
         .size = 9,
         .last = "thread_9",
         .lastGrid = "Images/ShirtSewing/Grid/thread_9.png",
         .lastInGame = "thread_9.png"},
        {.build = DataProvider::getShirtsData,
         .category = "Shirts",
         .size = 15,
         .last = "shirt_15",
         .lastGrid = "Images/15_DressupScene/Shirts/shirt_15_grid.png",
         .lastInGame = "Images/15_DressupScene/Shirts/shirt_15.png"},
        {.build = DataProvider::getPentsData,
         .category = "Pents",
         .size = 15,
         .last = "pents_15",
         .lastGrid = "Images/15_DressupScene/Pents/pents_15_grid.png",
         .lastInGame = "Images/15_DressupScene/Pents/pents_15.png"},
        {.build = DataProvider::getShoesData,
         .category = "Shoes",
         .size = 12,
         .last = "shoes_12",
         .lastGrid = "Images/15_DressupScene/Shoes/shoes_12_grid.png",
         .lastInGame = "Images/15_DressupScene/Shoes/shoes_12.png"},
        {.build = DataProvider::getCostumesData,
         .category = "Costumes",
         .size = 10,
         .last = "costumes_10",
         .lastGrid = "Images/15_DressupScene/Costumes/costumes_10_grid.png",
         .lastInGame = ""},
        {.build = DataProvider::getAdOnData,
         .category = "AdsOn",
         .size = 29,
         .last = "adson_29",
         .lastGrid = "Images/15_DressupScene/Adsons/adson_29_grid.png",
         .lastInGame = "Images/15_DressupScene/Adsons/adson_29.png"},
        {.build = DataProvider::getSoundsData,
         .category = "Sound",
         .size = 6,
         .last = "sound_6",
         .lastGrid = "Sounds/sound_6.wav",
         .lastInGame = "Sounds/sound_6.wav"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.category);
        loom::RefPtr<ItemList> list = c.build();
        // A wrong count ends the test here, because the index c.size - 1 below relies on it. With
        // 8 cloths the last index is 7 and the name there is cloth_8.
        ASSERT_EQ(list->count(), c.size);
        // A set drops duplicates, so its size equals c.size only when no two items share a name.
        std::set<std::string> names;
        for (const auto& item : *list) {
            EXPECT_EQ(item->getCategory(), c.category);
            EXPECT_EQ(item->getImageName(), item->getName());
            names.insert(item->getName());
        }
        EXPECT_EQ(names.size(), c.size);
        BaseItem* last = list->objectAtIndex(c.size - 1);
        EXPECT_EQ(last->getName(), c.last);
        EXPECT_EQ(last->getGridImageName(), c.lastGrid);
        // The costumes row expects an empty path here; a costume has a top and a bottom picture
        // instead, which the next test reads.
        EXPECT_EQ(last->getInGameImageName(), c.lastInGame);
    }
    loom::AutoreleasePool::current().drain();
}

TEST(DataProviderTest, ColoursAndSpecialPictures) {
    loom::RefPtr<ItemList> cloths = DataProvider::getClotheData();
    // Indices start at 0 while the picture names start at 1, so index 2 is cloth_3. The
    // static_cast checks nothing at run time and relies on the list holding Clothe items.
    auto* cloth3 = static_cast<Clothe*>(cloths->objectAtIndex(2));
    EXPECT_EQ(cloth3->getColor(), (loom::Color3B{223, 17, 167}));
    EXPECT_EQ(cloth3->getIronedImageName(), "Images/ClotheSelection/ClotheGrid/cloth_3_iron_without.png");

    loom::RefPtr<ItemList> threads = DataProvider::getThreadData();
    EXPECT_EQ(static_cast<Thread*>(threads->objectAtIndex(8))->getColor(), (loom::Color3B{0, 0, 0}));
    EXPECT_EQ(static_cast<Thread*>(threads->objectAtIndex(1))->getColor(), (loom::Color3B{16, 171, 176}));

    loom::RefPtr<ItemList> costumes = DataProvider::getCostumesData();
    auto* costume = static_cast<Costumes*>(costumes->objectAtIndex(9));
    EXPECT_EQ(costume->getTopImageName(), "Images/15_DressupScene/Costumes/costumes_10_top.png");
    EXPECT_EQ(costume->getBottonImageName(), "Images/15_DressupScene/Costumes/costumes_10_bottom.png");

    loom::RefPtr<ItemList> adOns = DataProvider::getAdOnData();
    // An item fresh from the provider is visible and has a default position.
    auto* sticker = static_cast<AdOns*>(adOns->objectAtIndex(0));
    EXPECT_TRUE(sticker->m_visible);
    EXPECT_EQ(sticker->getPosition(), loom::Point());
    loom::AutoreleasePool::current().drain();
}

}  // namespace
