#pragma once

#include <string>

namespace tiefensang {

// How the core reaches the user. The desktop program shows modal message boxes, the command line
// writes to standard error, tests record the texts and script the answers. Texts are UTF-8; a line
// break inside a text is CR LF.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A failure: a box titled "Error" with a warning icon.
    virtual void ErrorBox(const std::string& text) = 0;
    // A notice: a box titled "Information" with an information icon.
    virtual void InfoBox(const std::string& text) = 0;
    // The one question: Yes or No, No being the default. True for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The main window's status line.
    virtual void ShowStatus(const std::string& text) = 0;
    // Let the window repaint once, so that a status text shows before long work starts.
    virtual void ProcessEvents() {}
};

} // namespace tiefensang
