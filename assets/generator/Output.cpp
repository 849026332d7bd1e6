/*
 * Turns relative names into paths under the root, recording each in a mutex-guarded set.
 */
#include "Output.h"

#include <filesystem>

namespace assetgen {

std::string Output::path(const std::string& relative) {
  std::filesystem::path p = std::filesystem::path(m_root) / relative;
  // Needs no lock: folders that already exist are no error.
  std::filesystem::create_directories(p.parent_path());
  std::lock_guard<std::mutex> lock(m_mutex);
  m_files.insert(relative);
  return p.string();
}

std::vector<std::string> Output::files() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A sorted copy, usable after the lock is released.
  return {m_files.begin(), m_files.end()};
}

}  // namespace assetgen
