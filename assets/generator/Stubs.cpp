#include "Output.h"
namespace assetgen {
void addStageTasks(TaskList&) {}
void addPromoTasks(TaskList&) {}
void addAudioTasks(TaskList&, const std::string&) {}
}
