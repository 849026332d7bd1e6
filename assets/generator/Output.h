// Where generated files go: creates folders, records every path for the manifest.
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

class Output {
 public:
  explicit Output(std::string root) : m_root(std::move(root)) {}
  // Absolute path for a resource path relative to the root; creates its folder and records it.
  std::string path(const std::string& relative);
  const std::string& root() const { return m_root; }
  std::vector<std::string> files() const;

 private:
  std::string m_root;
  mutable std::mutex m_mutex;
  std::set<std::string> m_files;
};

using Task = std::function<void(Output&)>;
using TaskList = std::vector<Task>;

// Each module appends its pictures or sounds as independent tasks.
void addCharacterTasks(TaskList& tasks);
void addWardrobeTasks(TaskList& tasks);
void addSceneTasks(TaskList& tasks);
void addPrepStationTasks(TaskList& tasks);
void addMakingStationTasks(TaskList& tasks);
void addPromoTasks(TaskList& tasks);
void addAudioTasks(TaskList& tasks, const std::string& espeak);
// Run once the others are done: these read the backgrounds among `files` that those drew.
void addSurroundTasks(TaskList& tasks, const std::vector<std::string>& files);

}  // namespace assetgen
