#include "ScenarioWriter.h"

#include "MissionModel.h"
#include "Prompts.h"

namespace tiefensang {

void CreateSdfFile(const MissionModel& /*model*/, Prompts& /*prompts*/) {}

} // namespace tiefensang
