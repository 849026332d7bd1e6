/*
 * Picks the resource folder from the environment or, failing that, from where the program lies,
 * and derives the icon's path from such a folder. Only the installed folder is looked for on disk;
 * the others are answered as they stand.
 */
#include "ResourceLocation.h"

#include <system_error>

namespace desktop {

namespace {

std::string setting(const EnvironmentReader& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string findResourceRoot(const EnvironmentReader& environment, const std::filesystem::path& programDir,
                             const std::string& dataFolder) {
    for (const char* name : {"MENDORA_RESOURCES", "LOOM_RESOURCE_ROOT"}) {
        const std::string chosen = setting(environment, name);
        if (!chosen.empty()) {
            return chosen;
        }
    }
    const std::filesystem::path prefix = programDir.parent_path();
    const std::filesystem::path installed = prefix / "share" / dataFolder;
    // With an error code passed in, a folder that is missing or cannot be examined counts as not
    // installed instead of throwing.
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) {
        return installed.string();
    }
    return (prefix / "resources").string();
}

std::filesystem::path windowIconPath(const std::string& resourceRoot, const std::string& iconName) {
    // A trailing slash would make the root's parent the root itself.
    std::filesystem::path root(resourceRoot);
    if (!root.has_filename()) {
        root = root.parent_path();
    }
    return root.parent_path() / "icons" / "hicolor" / "256x256" / "apps" / (iconName + ".png");
}

}  // namespace desktop
