#pragma once

#include "core/Prompts.h"

#include <ostream>
#include <string>
#include <string_view>

namespace tiefensang {

// The command line's prompts: every box becomes a line on the error stream, "Error: " or
// "Information: " followed by its text, with each CR LF inside the text printed as a line break.
// Questions are answered No (a run never asks one). Status texts are shown only when asked for.
class StreamPrompts : public Prompts {
public:
    StreamPrompts(std::ostream& err, bool showStatus) : m_err(err), m_showStatus(showStatus) {}

    void ErrorBox(const std::string& text) override;
    void InfoBox(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void ShowStatus(const std::string& text) override;

    // How many error boxes were shown: each means that something was not written as it should be.
    int ErrorBoxes() const { return m_errorBoxes; }

private:
    void Print(std::string_view prefix, std::string_view text);

    std::ostream& m_err;
    bool m_showStatus;
    int m_errorBoxes = 0;
};

// The text with every CR LF, and any lone CR, turned into "\n".
std::string TerminalLineBreaks(std::string_view text);

} // namespace tiefensang
