#pragma once

#include "core/Prompts.h"

#include <string>
#include <vector>

namespace tiefensang {

// The prompts of a mission that is generated ahead of its turn, on another thread: held in their
// order until Release shows them through the prompts of the run, and from then on passed straight
// through. A question held meanwhile is answered No, as the command line answers every question.
class HeldPrompts : public Prompts {
public:
    void ErrorBox(const std::string& text) override;
    void InfoBox(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void ShowStatus(const std::string& text) override;
    void ProcessEvents() override;

    // Only once the thread that held the prompts is done with them.
    void Release(Prompts& target);
    // Holds the prompts again, for the next mission.
    void Hold();

private:
    enum class Kind { Error, Information, Question, Status };
    struct Held {
        Kind What;
        std::string Text;
    };

    Prompts* m_target = nullptr;
    std::vector<Held> m_held;
};

} // namespace tiefensang
