#pragma once
// A node on a scene that must finish what the child has already set going even when the
// scene leaves: the exit dialog whose yes is ending the game. While mustFinish() says so,
// BaseScene::navigateTo leaves the node and everything on it running.

class FinishesWhileLeaving {
public:
    virtual ~FinishesWhileLeaving() = default;
    virtual bool mustFinish() const = 0;
};
