#pragma once

#include "core/Prompts.h"

#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tiefensang {

// The prompts of the desktop program: modal Qt message boxes titled "Error", "Information" and
// "Tiefensang" (its buttons labelled by what they do where the question says so), and the main
// window's status line.
class MessageBoxes : public Prompts {
public:
    // owner gives the window that a box stands over once it is shown (or none: a box then stands over
    // the modal dialog that is open).
    MessageBoxes(std::function<QWidget*()> owner, std::function<void(const QString&)> showStatus);

    void ErrorBox(const std::string& text) override;
    void InfoBox(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskQuestion(const std::string& text, const QuestionButtons& buttons) override;
    void ShowStatus(const std::string& text) override;
    void ProcessEvents() override;

private:
    QWidget* Owner() const;

    std::function<QWidget*()> m_owner;
    std::function<void(const QString&)> m_showStatus;
};

// The test seam: while a script is active no box is shown. Each box is logged as "Error: text",
// "Information: text" or "Question: text", questions are answered from Answers (No when it is empty),
// and OnBox runs at the moment the box would be on the screen.
struct MessageBoxScript {
    std::vector<std::string> Log;
    std::deque<bool> Answers;
    std::function<void()> OnBox;
};

// Makes script the answerer of every box until it is removed again with nullptr.
void SetMessageBoxScript(MessageBoxScript* script);

} // namespace tiefensang
