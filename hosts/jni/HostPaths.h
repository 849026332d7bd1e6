#pragma once
// The resource root and the writable folder as the host app gives them (LoomRenderer's
// nativeSetPaths), before the renderer starts. They take precedence over LOOM_RESOURCE_ROOT,
// LOOM_WRITABLE_DIR and the resource tree beside the library.

#include <string>

namespace mendora_jni {

// Checks both paths and installs each one; a path that cannot be used is reported in the log
// and in the native message box, once, naming the path and why. A bad absolute path is kept
// all the same, so that nothing is quietly read or written elsewhere in its place; and after
// a bad resource root the missing-file boxes that would follow for every picture are switched
// off: the one report has said it all. A path that is not absolute is not used.
// After the renderer has started, different paths are refused (the game has read from the
// old ones); the same paths again, as a re-created activity gives them, change nothing.
void setHostPaths(const std::string* resourceRoot, const std::string* writableDir);

// Whether the host gave the paths.
bool hostGavePaths();
// The renderer has started: from now on the paths stay.
void markRendererStarted();

}  // namespace mendora_jni
