#include "MissionFileWriter.h"

#include "MissionModel.h"
#include "Prompts.h"

namespace tiefensang {

bool WriteMissionFile(const MissionModel& /*model*/, const std::string& /*path*/, Prompts& /*prompts*/) {
    return false;
}

} // namespace tiefensang
