#pragma once
// The four quarters of a garment that the making stations work on (pieces cut away, seams
// sewn), and how something is kept per quarter. Tables and flags are reached by the quarter's
// name, never by a position.

#include <array>
#include <concepts>

enum class Quarter { TopLeft, TopRight, BottomLeft, BottomRight };

// The order pieces, chalk lines and thread lines are laid out in, and the scissors test the
// pieces in.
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

    // For done-flags: every quarter done.
    constexpr bool all() const
        requires std::same_as<T, bool>
    {
        return topLeft && topRight && bottomLeft && bottomRight;
    }
};
