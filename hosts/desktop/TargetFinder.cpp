/*
 * Turns a script's target into the window pixel to touch. A fraction is computed directly; a
 * picture or a button's text is searched for in the running scene and then the notification node,
 * walked in draw order, where a later match replaces an earlier one. resolveTarget() looks first
 * among touchable nodes and, if that fails, searches again without the limit, to tell a target
 * that is not shown from one that is out of reach.
 */
#include "TargetFinder.h"

#include <algorithm>
#include <functional>

#include "loom/director/Director.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Menu.h"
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

// Walks the visible tree in draw order; `shows` tells whether a node draws what is wanted.
template <class Shows>
void walk(loom::Node* node, float parentOpacity, const Shows& shows, loom::Node*& topmost) {
    if (!node->isVisible()) {
        return;
    }
    const float opacity = node->displayedOpacity(parentOpacity);
    // A node that does not cascade its opacity hands down 1.0, so its children can count even when
    // it is itself fully transparent. That is why zero opacity does not end the walk, as
    // invisibility does.
    const float passedDown = node->isCascadeOpacityEnabled() ? opacity : 1.0f;
    std::vector<loom::Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const loom::Node* a, const loom::Node* b) {
        if (a->getZOrder() != b->getZOrder()) {
            return a->getZOrder() < b->getZOrder();
        }
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    std::size_t i = 0;
    // Children with a z-order below zero are drawn behind their parent. With children at -1, 0 and
    // 2 the order is -1, the node itself, 0, 2, and `topmost` ends as the last of these that
    // matches.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        walk(children[i], passedDown, shows, topmost);
    }
    const loom::Size size = node->getContentSize();
    if (opacity > 0.0f && size.width > 0.0f && size.height > 0.0f && shows(node)) {
        topmost = node;
    }
    for (; i < children.size(); ++i) {
        walk(children[i], passedDown, shows, topmost);
    }
}

template <class Shows>
loom::Node* findTopmost(const std::vector<loom::Node*>& roots, bool touchableOnly, const Shows& shows) {
    const auto counts = [&shows, touchableOnly](loom::Node* node) {
        // `shows` is asked first, so the transform and clip work in reachOf() is spent only on
        // nodes that match.
        return shows(node) && (!touchableOnly || reachOf(*node) == Reach::Touchable);
    };
    loom::Node* topmost = nullptr;
    for (loom::Node* root : roots) {
        // A null root is skipped and the search goes on with the next one.
        if (root != nullptr) {
            walk(root, 1.0f, counts, topmost);
        }
    }
    return topmost;
}

// The centre is taken after the content box has been transformed, so the node's place in the world
// counts, not just its own size.
loom::Point nodeCentreInWorld(const loom::Node& node) {
    const loom::Size size = node.getContentSize();
    const loom::Rect box = node.nodeToWorldTransform().apply(loom::Rect(0, 0, size.width, size.height));
    return loom::Point(box.getMidX(), box.getMidY());
}

// Why the topmost node that shows the target cannot be touched, for a script's author.
std::string unreachable(Reach reach, const std::string& what) {
    if (reach == Reach::ScrolledOut) {
        return what + " is scrolled out of view; scroll it into view first";
    }
    // resolveTarget() asks only after the touchable search has failed, so the case left here is a
    // centre off the window.
    return what + " lies outside the window";
}

loom::Point worldToPixels(const loom::Point& world) {
    const loom::Director* director = loom::Director::getInstance();
    const loom::Size frame = director->getWinSizeInPixels();
    // World y grows upwards and pixel y downwards: in a frame 600 high, y 100 becomes 500.
    return loom::Point(world.x, frame.height - world.y);
}

}  // namespace

Reach reachOf(const loom::Node& node) {
    const loom::Point centre = nodeCentreInWorld(node);
    if (!node.isInsideAncestorClips(centre)) {
        return Reach::ScrolledOut;
    }
    const loom::Size window = loom::Director::getInstance()->getWinSize();
    if (!loom::Rect(0, 0, window.width, window.height).containsPoint(centre)) {
        return Reach::OutsideWindow;
    }
    return Reach::Touchable;
}

loom::Sprite* findTopmostPicture(const std::vector<loom::Node*>& roots, const std::string& picture,
                                 bool touchableOnly) {
    const std::string fullPath = loom::FileUtils::getInstance().fullPathForFilename(picture);
    // A name that resolves to no file stops here, so that an empty path is never compared with a
    // texture's key or source path.
    if (fullPath.empty()) {
        return nullptr;
    }
    // The static_cast relies on the test accepting only nodes that are sprites; a null result
    // stays null.
    return static_cast<loom::Sprite*>(findTopmost(roots, touchableOnly, [&fullPath](const loom::Node* node) {
        const auto* sprite = dynamic_cast<const loom::Sprite*>(node);
        return sprite != nullptr && showsFile(*sprite, fullPath);
    }));
}

loom::Label* findTopmostButtonLabel(const std::vector<loom::Node*>& roots, const std::string& text,
                                    bool touchableOnly) {
    return static_cast<loom::Label*>(findTopmost(roots, touchableOnly, [&text](const loom::Node* node) {
        const auto* label = dynamic_cast<const loom::Label*>(node);
        if (label == nullptr || label->getString() != text) {
            return false;
        }
        // The menu item may be any number of levels above the label. The same text outside a menu
        // item does not match.
        for (const loom::Node* up = label->getParent(); up != nullptr; up = up->getParent()) {
            if (dynamic_cast<const loom::MenuItem*>(up) != nullptr) {
                return true;
            }
        }
        return false;
    }));
}

loom::Point nodeCentreInPixels(const loom::Node& node) { return worldToPixels(nodeCentreInWorld(node)); }

loom::Point fractionInPixels(const loom::Point& fraction) {
    const loom::Size frame = loom::Director::getInstance()->getWinSizeInPixels();
    // The fraction (0.25, 0.25) in an 800 by 600 frame gives the pixel (200, 450).
    return loom::Point(fraction.x * frame.width, (1.0f - fraction.y) * frame.height);
}

namespace {

// How one kind of target is found on screen, and how a message names it.
struct TargetSearch {
    std::function<const loom::Node*(bool touchableOnly)> topmost;
    std::string noneShown;  // why, when nothing shows it
    std::string shownOne;   // the one that shows it, when it cannot be touched
};

// The returned search holds `roots` and the target's string by reference, so both must outlive it,
// as they do in resolveTarget(). For a Text target, `picture` carries the button's text.
TargetSearch searchFor(const ScriptTarget& target, const std::vector<loom::Node*>& roots) {
    const std::string& what = target.picture;
    if (target.kind == ScriptTarget::Kind::Text) {
        return {[&roots, &what](bool touchableOnly) { return findTopmostButtonLabel(roots, what, touchableOnly); },
                "no visible button reads '" + what + "'", "the button reading '" + what + "'"};
    }
    return {[&roots, &what](bool touchableOnly) { return findTopmostPicture(roots, what, touchableOnly); },
            "no visible node shows '" + what + "'", "the node showing '" + what + "'"};
}

}  // namespace

ResolvedTarget resolveTarget(const ScriptTarget& target) {
    ResolvedTarget result;
    if (target.kind == ScriptTarget::Kind::Fraction) {
        result.found = true;
        result.pixels = fractionInPixels(target.fraction);
        return result;
    }
    // Checked before the search so that a misspelt or missing file is reported as such, and not as
    // a picture that is merely not on screen.
    if (target.kind == ScriptTarget::Kind::Picture &&
        loom::FileUtils::getInstance().fullPathForFilename(target.picture).empty()) {
        result.why = "no picture file '" + target.picture + "' in the resources";
        return result;
    }
    loom::Director* director = loom::Director::getInstance();
    // The notification node comes second, so a match in it wins over one in the scene.
    const std::vector<loom::Node*> roots = {director->getRunningScene(), director->getNotificationNode()};
    const TargetSearch search = searchFor(target, roots);
    // A touchable match is taken even when an untouchable one is drawn above it.
    if (const loom::Node* node = search.topmost(true)) {
        result.found = true;
        result.pixels = nodeCentreInPixels(*node);
        return result;
    }
    const loom::Node* shown = search.topmost(false);
    result.why = shown == nullptr ? search.noneShown : unreachable(reachOf(*shown), search.shownOne);
    return result;
}

}  // namespace desktop
