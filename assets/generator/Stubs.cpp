#include "Output.h"
namespace assetgen {
void addWardrobeTasks(TaskList&) {}
void addSceneTasks(TaskList&) {}
void addStageTasks(TaskList&) {}
void addPromoTasks(TaskList&) {}
void addAudioTasks(TaskList&, const std::string&) {}
}
