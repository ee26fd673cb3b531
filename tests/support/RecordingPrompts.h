#pragma once

#include "core/Prompts.h"

#include <deque>
#include <string>
#include <vector>

namespace tiefensang::test {

// Records every prompt in order as "Error: text", "Information: text", "Question: text" or
// "Status: text", and answers questions from a script (No when the script is empty).
class RecordingPrompts : public Prompts {
public:
    void ErrorBox(const std::string& text) override { Log.push_back("Error: " + text); }
    void InfoBox(const std::string& text) override { Log.push_back("Information: " + text); }
    bool AskYesNo(const std::string& text) override {
        Log.push_back("Question: " + text);
        if (Answers.empty()) {
            return false;
        }
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    bool AskQuestion(const std::string& text, const QuestionButtons& buttons) override {
        LastButtons = buttons;
        return AskYesNo(text);
    }
    void ShowStatus(const std::string& text) override { Log.push_back("Status: " + text); }
    void ProcessEvents() override { ++EventRounds; }

    // The boxes only, without status texts.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const std::string& entry : Log) {
            if (entry.rfind("Status: ", 0) != 0) {
                boxes.push_back(entry);
            }
        }
        return boxes;
    }

    std::vector<std::string> Log;
    std::deque<bool> Answers;
    // The buttons of the last question asked with labels.
    QuestionButtons LastButtons;
    int EventRounds = 0;
};

} // namespace tiefensang::test
