#pragma once
// The four quarters of a garment that the making stations work on (pieces cut away, seams
// sewn), and the two ways of keeping something per quarter. Tables and flags are reached by the
// quarter's name, never by a position, because the stations keep them in different orders.

#include <array>

enum class Quarter { TopLeft, TopRight, BottomLeft, BottomRight };

// The order pieces, chalk lines and thread lines are laid out in.
constexpr std::array<Quarter, 4> kQuarters = {Quarter::TopLeft, Quarter::TopRight, Quarter::BottomLeft,
                                              Quarter::BottomRight};

const char* quarterName(Quarter quarter);

// One T per quarter, laid out top left, top right, bottom left, bottom right.
template <class T>
struct ByQuarter {
    T topLeft{};
    T topRight{};
    T bottomLeft{};
    T bottomRight{};

    constexpr T& operator[](Quarter q) {
        switch (q) {
        case Quarter::TopLeft: return topLeft;
        case Quarter::TopRight: return topRight;
        case Quarter::BottomLeft: return bottomLeft;
        case Quarter::BottomRight: return bottomRight;
        }
        return topLeft;
    }
    constexpr const T& operator[](Quarter q) const { return const_cast<ByQuarter&>(*this)[q]; }
};

// Done-flags, kept top left, bottom left, top right, bottom right; set once, never cleared.
struct QuarterFlags {
    bool topLeft = false;
    bool bottomLeft = false;
    bool topRight = false;
    bool bottomRight = false;

    bool& operator[](Quarter q) {
        switch (q) {
        case Quarter::TopLeft: return topLeft;
        case Quarter::BottomLeft: return bottomLeft;
        case Quarter::TopRight: return topRight;
        case Quarter::BottomRight: return bottomRight;
        }
        return topLeft;
    }
    bool operator[](Quarter q) const { return const_cast<QuarterFlags&>(*this)[q]; }
    bool all() const { return topLeft && bottomLeft && topRight && bottomRight; }
};
