#include "Output.h"
namespace assetgen {
void addSceneTasks(TaskList&) {}
void addStageTasks(TaskList&) {}
void addPromoTasks(TaskList&) {}
void addAudioTasks(TaskList&, const std::string&) {}
}
