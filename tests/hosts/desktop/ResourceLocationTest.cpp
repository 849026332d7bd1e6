/*
 * Checks where the program looks for its resources and its window icon. The first test builds an
 * installed layout and a build layout in a scratch folder, then asks for the root with different
 * environments and program folders. The second is about text alone: it derives the icon's path
 * from the resource root without preparing any files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "DesktopTestSupport.h"
#include "ResourceLocation.h"

namespace desktop {
namespace {

using test::ScratchDir;

TEST(ResourceLocationTest, TheSettingFirstThenTheInstalledDataFolderThenTheBuildTree) {
    ScratchDir scratch;
    // An installed prefix (bin/ beside share/mendora/) and a build tree (bin/ beside resources/).
    const std::string prefix = scratch.file("usr");
    std::filesystem::create_directories(prefix + "/bin");
    std::filesystem::create_directories(prefix + "/share/mendora");
    const std::string build = scratch.file("build");
    std::filesystem::create_directories(build + "/bin");
    std::filesystem::create_directories(build + "/resources");
    // A file of that name is not a data folder.
    scratch.write("build/share/mendora", "");
    struct Case {
        std::map<std::string, std::string> environment;
        std::string programDir;
        std::string root;
    };
    // The rows set out the precedence: MENDORA_RESOURCES beats LOOM_RESOURCE_ROOT, and either
    // beats what lies beside the program. The folders named by the variables are not created here,
    // so a setting is taken as it stands, without a fall back to the data folder.
    const std::vector<Case> cases = {
        {.environment = {}, .programDir = prefix + "/bin", .root = prefix + "/share/mendora"},
        {.environment = {}, .programDir = build + "/bin", .root = build + "/resources"},
        {.environment = {{"MENDORA_RESOURCES", "/opt/res"}}, .programDir = prefix + "/bin", .root = "/opt/res"},
        {.environment = {{"LOOM_RESOURCE_ROOT", "/srv/res"}}, .programDir = prefix + "/bin", .root = "/srv/res"},
        {.environment = {{"MENDORA_RESOURCES", "/opt/res"}, {"LOOM_RESOURCE_ROOT", "/srv/res"}},
         .programDir = build + "/bin",
         .root = "/opt/res"},
        // Set but empty counts as not set.
        {.environment = {{"MENDORA_RESOURCES", ""}, {"LOOM_RESOURCE_ROOT", ""}},
         .programDir = prefix + "/bin",
         .root = prefix + "/share/mendora"},
    };
    for (const Case& c : cases) {
        // The table outlives the loop and is const, so the pointers returned from its strings stay
        // valid during the call.
        const EnvironmentReader environment = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(findResourceRoot(environment, c.programDir, "mendora"), c.root) << c.programDir;
    }
    // Another program's data folder is not this one's.
    const EnvironmentReader none = [](const char*) -> const char* { return nullptr; };
    // With this name neither share/mendora-kidsafe nor resources exists under the prefix. The
    // answer is still the resources path, so a caller gets a path even when nothing was found.
    EXPECT_EQ(findResourceRoot(none, prefix + "/bin", "mendora-kidsafe"), prefix + "/resources");
}

TEST(ResourceLocationTest, TheWindowIconIsTheIconThemesBesideTheResourceTree) {
    // A trailing slash must not change the parent: for both spellings the last folder is dropped
    // to give /usr/share, and the icon path is added to that.
    for (const std::string root : {"/usr/share/mendora", "/usr/share/mendora/"}) {
        EXPECT_EQ(windowIconPath(root, "app.id"), "/usr/share/icons/hicolor/256x256/apps/app.id.png") << root;
    }
    // The last folder is replaced whatever its name is, so a build tree's icons are looked for
    // beside its resources folder.
    EXPECT_EQ(windowIconPath("/home/ada/build/resources", "app.id"),
              "/home/ada/build/icons/hicolor/256x256/apps/app.id.png");
}

}  // namespace
}  // namespace desktop
