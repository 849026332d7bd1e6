#pragma once
// Drives the dress-up as a child does: the category column and the grid scrolled with a finger
// until the wanted button shows, then tapped where it shows; stickers pressed and dragged.

#include <algorithm>
#include <string>

#include "dressup/DressupScene.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ScrollView.h"
#include "stages/PrepStageFixture.h"

namespace game::test {

class DressupFixture : public PrepStageFixture {
protected:
    // Opens the dress-up for `character` and lets the columns slide in.
    DressupScene* openFor(int character) {
        player()->m_character = character;
        run(DressupScene::scene());
        stepSeconds(1.5);
        return layer<DressupScene>();
    }

    // The part of `node` that shows through `view`, in window points (empty when none does).
    static loom::Rect shownPart(const loom::Node* node, const loom::ScrollView* view) {
        const loom::Rect box = worldBox(node);
        const loom::Rect window = worldBox(view);
        const float x0 = std::max(box.getMinX(), window.getMinX()), x1 = std::min(box.getMaxX(), window.getMaxX());
        const float y0 = std::max(box.getMinY(), window.getMinY()), y1 = std::min(box.getMaxY(), window.getMaxY());
        return x0 < x1 && y0 < y1 ? loom::Rect(x0, y0, x1 - x0, y1 - y0) : loom::Rect();
    }
    // At least nine tenths of `node` show (the top category button always loses a sliver).
    static bool mostlyIn(const loom::Node* node, const loom::ScrollView* view) {
        const loom::Rect part = shownPart(node, view);
        const loom::Rect box = worldBox(node);
        return part.size.width >= 0.9f * box.size.width && part.size.height >= 0.9f * box.size.height;
    }

    // Drags the column of `view` with a finger until `button` shows, as a child scrolls.
    void scrollIntoView(loom::ScrollView* view, const loom::Node* button) {
        for (int i = 0; i < 40 && !mostlyIn(button, view); ++i) {
            const loom::Rect window = worldBox(view);
            const loom::Rect box = worldBox(button);
            const float centre = window.getMidY();
            // Moves the content by about the distance still missing, at most half the view.
            const float missing = std::clamp(centre - box.getMidY(), -0.45f * window.size.height,
                                             0.45f * window.size.height);
            const loom::Point from(window.getMidX(), centre - missing / 2);
            drag(from, from + loom::Point(0, missing), 10);
            stepSeconds(0.3);  // the bounce back, if any
        }
        ASSERT_TRUE(mostlyIn(button, view)) << "the button never came into view";
    }
    void tapIn(loom::ScrollView* view, const loom::Node* button) {
        scrollIntoView(view, button);
        const loom::Rect part = shownPart(button, view);
        tapAt(loom::Point(part.getMidX(), part.getMidY()));
    }

    void showCategory(DressupScene* scene, DressupScene::Tab tab) {
        tapIn(scene->getCategoryScrollView(), scene->getCategoryButton(tab));
        stepSeconds(1.4);  // the grid slides in
    }
    // Picks the grid item at `index` of the category shown.
    void pick(DressupScene* scene, std::size_t index) {
        ASSERT_LT(index, scene->getGridButtons().size());
        tapIn(scene->getItemsScrollView(), scene->getGridButtons()[index].get());
    }
    void wearItem(DressupScene* scene, DressupScene::Tab tab, std::size_t index) {
        if (scene->getCurrentTab() != tab) {
            showCategory(scene, tab);
        }
        pick(scene, index);
    }

    // Where the body's point at fractions of its size shows in the window.
    static loom::Point onBody(const DressupScene* scene, const loom::Point& fraction) {
        const loom::Size body = scene->getCharacterSprite()->getContentSize();
        return scene->getCharacterSprite()->convertToWorldSpace(
            loom::Point(fraction.x * body.width, fraction.y * body.height));
    }
    static loom::Point fractionOfBody(const DressupScene* scene, const loom::Point& local) {
        const loom::Size body = scene->getCharacterSprite()->getContentSize();
        return loom::Point(local.x / body.width, local.y / body.height);
    }
    template <class T>
    static T* item(const loom::RefPtr<ItemList>& list, std::size_t index) {
        return dynamic_cast<T*>(list->objectAtIndex(index));
    }
};

}  // namespace game::test
