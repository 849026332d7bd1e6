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
    const std::vector<Case> cases = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ada/Pictures"},
        {"# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n",
         "/home/ada/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pictures\"  # mine\n", "/home/ada/My \"Best\" Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ada"},  // pictures kept in home itself
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ada/B"},  // the last one counts
        // Forms the desktop's tools do not write, and so do not read: nothing.
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEPAGE/x\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/a\" \"b\"\n", std::nullopt},
        {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picturesDirectoryFromUserDirs(c.text, "/home/ada"), c.folder) << c.text;
    }
}

TEST(PicturesFolderTest, TheFolderComesFromTheConfigurationFolderElsePicturesInHome) {
    test::ScratchDir scratch;
    const std::string home = scratch.file("home");
    std::map<std::string, std::string> environment{{"HOME", home}};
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
    environment["XDG_CONFIG_HOME"] = scratch.file("config");
    EXPECT_EQ(picturesDirectory(read), "/elsewhere");
    environment["XDG_CONFIG_HOME"] = "config";
    EXPECT_EQ(picturesDirectory(read), home + "/Fotos");
    environment["HOME"] = home + "/";
    EXPECT_EQ(picturesDirectory(read), home + "/Fotos");
}

}  // namespace
}  // namespace desktop
