#pragma once

#include "core/Prompts.h"

#include <functional>
#include <string>
#include <windows.h>

namespace tiefensang::win32 {

// The core's prompts as system-modal Windows message boxes ("Error" with a warning icon,
// "Information", and the question "Tiefensang" whose default button is No), and the status line.
class MessageBoxes : public Prompts {
public:
    // owner gives the window that a box stands over at that moment (or none); status writes the
    // status line and repaint lets the window paint it at once.
    MessageBoxes(std::function<HWND()> owner, std::function<void(const std::string&)> status,
                 std::function<void()> repaint);

    void ErrorBox(const std::string& text) override;
    void InfoBox(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    // A task dialog with two command buttons that say what they do; No stays the default.
    bool AskQuestion(const std::string& text, const QuestionButtons& buttons) override;
    void ShowStatus(const std::string& text) override;
    void ProcessEvents() override;

private:
    int Show(const std::string& text, const wchar_t* title, UINT style);

    std::function<HWND()> m_owner;
    std::function<void(const std::string&)> m_status;
    std::function<void()> m_repaint;
};

} // namespace tiefensang::win32
