/*
 * Defines addStageTasks to add nothing, so it cannot link beside Stages.cpp.
 */
#include "Output.h"
namespace assetgen {
void addStageTasks(TaskList&) {}
}
