/*
 * Checks how the pictures folder is found, first from the text of a user-dirs file alone, then
 * from an environment and files on disk. The first test feeds text and a fixed home to the parser
 * and expects a path or nothing. The second drives the whole lookup through a reader over a map,
 * changing files and variables step by step, so each expectation depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "DesktopTestSupport.h"
#include "PicturesFolder.h"

namespace desktop {
namespace {

TEST(PicturesFolderTest, TheUserDirsFileIsReadAsTheDesktopsOwnToolsReadIt) {
    struct Case {
        std::string text;
        std::optional<std::string> folder;
    };
    // Each row pairs a file's text with the folder it must give for the home /home/ada; nullopt
    // means that the text sets no usable folder.
    const std::vector<Case> cases = {
        {.text = "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", .folder = "/home/ada/Pictures"},
        {.text = "# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                 "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n",
         .folder = "/home/ada/Bilder"},
        {.text = "XDG_PICTURES_DIR=\"/srv/photos\"\n", .folder = "/srv/photos"},
        {.text = "  XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pictures\"  # mine\n",
         .folder = "/home/ada/My \"Best\" Pictures"},
        // Pictures kept in home itself; the last line counts.
        {.text = "XDG_PICTURES_DIR=\"$HOME\"\n", .folder = "/home/ada"},
        {.text = "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", .folder = "/home/ada/B"},
        // Forms the desktop's tools do not write, and so do not read: nothing.
        {.text = "XDG_PICTURES_DIR=$HOME/Pictures\n", .folder = std::nullopt},
        {.text = "XDG_PICTURES_DIR=\"Pictures\"\n", .folder = std::nullopt},
        {.text = "XDG_PICTURES_DIR=\"$HOMEPAGE/x\"\n", .folder = std::nullopt},
        {.text = "XDG_PICTURES_DIR=\"$HOME/Pictures\n", .folder = std::nullopt},
        {.text = "XDG_PICTURES_DIR=\"$HOME/a\" \"b\"\n", .folder = std::nullopt},
        {.text = "# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", .folder = std::nullopt},
        {.text = "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", .folder = std::nullopt},
        {.text = "", .folder = std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picturesDirectoryFromUserDirs(c.text, "/home/ada"), c.folder) << c.text;
    }
}

TEST(PicturesFolderTest, TheFolderComesFromTheConfigurationFolderElsePicturesInHome) {
    test::ScratchDir scratch;
    const std::string home = scratch.file("home");
    std::map<std::string, std::string> environment{{"HOME", home}};
    // The reader looks in the map at each call, so later changes to the map reach the next lookup.
    // The pointer it returns points into the map's own string and lasts only until that entry
    // changes.
    const EnvironmentReader read = [&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    // Nothing set up: the usual folder, whether or not it exists yet.
    EXPECT_EQ(picturesDirectory(read), home + "/Pictures");
    scratch.write("home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(picturesDirectory(read), home + "/Fotos");
    // XDG_CONFIG_HOME moves the file; a relative one is ignored.
    scratch.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/elsewhere\"\n");
    // The two files name different folders, so the result tells which one was read.
    environment["XDG_CONFIG_HOME"] = scratch.file("config");
    EXPECT_EQ(picturesDirectory(read), "/elsewhere");
    environment["XDG_CONFIG_HOME"] = "config";
    EXPECT_EQ(picturesDirectory(read), home + "/Fotos");
    // A home that ends in a slash must not give a doubled slash: the expected path is still built
    // from the home without one.
    environment["HOME"] = home + "/";
    EXPECT_EQ(picturesDirectory(read), home + "/Fotos");
}

}  // namespace
}  // namespace desktop
