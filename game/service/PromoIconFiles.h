#pragma once
// The promoted games' icon files the game itself wrote into the writable directory, listed in
// "promo-icons.txt" there (one game name a line), so that the icons of games no answer names any
// more can be removed without touching anything else in the folder.
// Threading: game thread only.

#include <set>
#include <string>

class PromoIconFiles {
public:
    static constexpr const char* kListName = "promo-icons.txt";

    // The icon of `gameName` was written: it joins the list.
    static void noteWritten(const std::string& gameName);
    // Removes the listed icons of games not in `kept` (logged, one line each) and drops them
    // from the list; icons the list does not name are left alone.
    static void removeAllBut(const std::set<std::string>& kept);

    // The names listed, as the file holds them.
    static std::set<std::string> listed();
};
