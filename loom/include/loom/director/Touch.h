#pragma once
// One finger on the screen, in points with origin bottom left.

#include "loom/base/Geometry.h"
#include "loom/base/Ref.h"

namespace loom {

class Touch : public Ref {
public:
    static Touch* create(int id, const Point& location);
    bool init(int id, const Point& location);

    int getId() const { return m_id; }
    Point getLocation() const { return m_location; }
    Point getPreviousLocation() const { return m_previousLocation; }
    Point getStartLocation() const { return m_startLocation; }
    Point getDelta() const { return m_location - m_previousLocation; }
    void moveTo(const Point& location) {
        m_previousLocation = m_location;
        m_location = location;
    }
    // True until the finger's end or cancel has been delivered (the director then lifts it).
    bool isDown() const { return m_down; }
    void lift() { m_down = false; }

    // Public for the two-phase create; use create().
    Touch() = default;

protected:

private:
    int m_id = 0;
    Point m_location;
    Point m_previousLocation;
    Point m_startLocation;
    bool m_down = true;
};

}  // namespace loom
