#pragma once
// Finds where a script's target is on screen, in the pixels (origin top left) the director's
// touch entry points take.

#include <string>
#include <vector>

#include "Script.h"
#include "loom/base/Geometry.h"

namespace loom {
class Label;
class Node;
class Sprite;
}  // namespace loom

namespace desktop {

// Whether a child could touch a node where a script touches it, at its centre: a centre outside
// the view of a clipping ancestor (a picker's scroll view) shows nothing of the node there, and
// a centre off the window cannot be touched at all. The clip is the box loom draws and hands
// touches by (Node::isInsideAncestorClips). A centre outside both counts as scrolled out, the
// one a script mends by scrolling.
enum class Reach { Touchable, ScrolledOut, OutsideWindow };
Reach reachOf(const loom::Node& node);

// The sprite drawn last (so on top) among the touchable ones under `roots` that show the
// picture, walking each tree in draw order as Node::visit does (z-order, then arrival). A
// sprite counts only if it and all its ancestors are visible and it draws with an opacity above
// zero. The picture is named as the game names it and matched by the file it resolves to. Null
// when none shows it; with `touchableOnly` false, the topmost that shows it, touchable or not.
loom::Sprite* findTopmostPicture(const std::vector<loom::Node*>& roots, const std::string& picture,
                                 bool touchableOnly = true);
// The label drawn last, by the same rules, among those under `roots` that show exactly `text`
// on a button (a label inside a menu item).
loom::Label* findTopmostButtonLabel(const std::vector<loom::Node*>& roots, const std::string& text,
                                    bool touchableOnly = true);

// The centre of a node's content box, in window pixels with origin top left.
loom::Point nodeCentreInPixels(const loom::Node& node);
// Fractions of the window, origin bottom left, in window pixels with origin top left.
loom::Point fractionInPixels(const loom::Point& fraction);

struct ResolvedTarget {
    bool found = false;
    loom::Point pixels;
    std::string why;  // when not found
};

// Against the director's running scene and notification node.
ResolvedTarget resolveTarget(const ScriptTarget& target);

}  // namespace desktop
