#include "TargetFinder.h"

#include <algorithm>

#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/Texture2D.h"

namespace desktop {

namespace {

bool showsFile(const loom::Sprite& sprite, const std::string& fullPath) {
    const loom::Texture2D* texture = sprite.getTexture();
    return texture != nullptr && (texture->getKey() == fullPath || texture->getSourcePath() == fullPath);
}

void walk(loom::Node* node, float parentOpacity, const std::string& fullPath, loom::Sprite*& topmost) {
    if (!node->isVisible()) {
        return;
    }
    const float opacity = node->displayedOpacity(parentOpacity);
    const float passedDown = node->isCascadeOpacityEnabled() ? opacity : 1.0f;
    std::vector<loom::Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const loom::Node* a, const loom::Node* b) {
        if (a->getZOrder() != b->getZOrder()) {
            return a->getZOrder() < b->getZOrder();
        }
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        walk(children[i], passedDown, fullPath, topmost);
    }
    auto* sprite = dynamic_cast<loom::Sprite*>(node);
    if (sprite != nullptr && opacity > 0.0f && showsFile(*sprite, fullPath)) {
        const loom::Size size = sprite->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            topmost = sprite;
        }
    }
    for (; i < children.size(); ++i) {
        walk(children[i], passedDown, fullPath, topmost);
    }
}

loom::Point worldToPixels(const loom::Point& world) {
    const loom::Director* director = loom::Director::getInstance();
    const float scale = director->getContentScaleFactor();
    const loom::Size frame = director->getWinSizeInPixels();
    return loom::Point(world.x * scale, frame.height - world.y * scale);
}

}  // namespace

loom::Sprite* findTopmostPicture(const std::vector<loom::Node*>& roots, const std::string& picture) {
    const std::string fullPath = loom::FileUtils::getInstance().fullPathForFilename(picture);
    if (fullPath.empty()) {
        return nullptr;
    }
    loom::Sprite* topmost = nullptr;
    for (loom::Node* root : roots) {
        if (root != nullptr) {
            walk(root, 1.0f, fullPath, topmost);
        }
    }
    return topmost;
}

loom::Point nodeCentreInPixels(const loom::Node& node) {
    const loom::Size size = node.getContentSize();
    const loom::Rect box = node.nodeToWorldTransform().apply(loom::Rect(0, 0, size.width, size.height));
    return worldToPixels(loom::Point(box.getMidX(), box.getMidY()));
}

loom::Point fractionInPixels(const loom::Point& fraction) {
    const loom::Size frame = loom::Director::getInstance()->getWinSizeInPixels();
    return loom::Point(fraction.x * frame.width, (1.0f - fraction.y) * frame.height);
}

ResolvedTarget resolveTarget(const ScriptTarget& target) {
    ResolvedTarget result;
    if (target.kind == ScriptTarget::Kind::Fraction) {
        result.found = true;
        result.pixels = fractionInPixels(target.fraction);
        return result;
    }
    loom::Director* director = loom::Director::getInstance();
    const std::vector<loom::Node*> roots = {director->getRunningScene(), director->getNotificationNode()};
    if (loom::FileUtils::getInstance().fullPathForFilename(target.picture).empty()) {
        result.why = "no picture file '" + target.picture + "' in the resources";
        return result;
    }
    const loom::Sprite* sprite = findTopmostPicture(roots, target.picture);
    if (sprite == nullptr) {
        result.why = "no visible node shows '" + target.picture + "'";
        return result;
    }
    result.found = true;
    result.pixels = nodeCentreInPixels(*sprite);
    return result;
}

}  // namespace desktop
