// Sheets that put every generated picture side by side, and the characters fully dressed,
// so the art can be reviewed at a glance.
#pragma once

#include <string>

namespace assetgen {
bool writeContactSheets(const std::string& resourceDir, const std::string& outDir);
}
