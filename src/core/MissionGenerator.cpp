#include "MissionGenerator.h"

#include "ChoiceTable.h"
#include "MissionModel.h"
#include "Prompts.h"
#include "RandomSource.h"

namespace tiefensang {

MissionGenerator::MissionGenerator(MissionModel& model, const ChoiceTable& choices, RandomSource& random,
                                   Prompts& prompts)
    : m_model(model), m_choices(choices), m_random(random), m_prompts(prompts) {}

bool MissionGenerator::GenerateMission() {
    return false;
}

std::string MissionGenerator::MissionFilePath() const {
    return m_model.Header.FileName + ".mis";
}

} // namespace tiefensang
