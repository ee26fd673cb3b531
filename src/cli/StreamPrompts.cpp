/*
 * Turns prompts into lines on one error stream: boxes, questions and status texts go through
 * Print, which evens out the line breaks, ends the line and flushes.
 */
#include "cli/StreamPrompts.h"

namespace tiefensang {

std::string TerminalLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            // The LF of a CR LF is skipped, as its CR already gave the break: "a\r\n\rb" becomes
            // "a\n\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

void StreamPrompts::Print(std::string_view prefix, std::string_view text) {
    m_err << prefix << TerminalLineBreaks(text) << '\n' << std::flush;
}

void StreamPrompts::ErrorBox(const std::string& text) {
    ++m_errorBoxes;
    Print("Error: ", text);
}

void StreamPrompts::InfoBox(const std::string& text) {
    Print("Information: ", text);
}

bool StreamPrompts::AskYesNo(const std::string& text) {
    Print("Question: ", text + " (answered No)");
    return false;
}

void StreamPrompts::ShowStatus(const std::string& text) {
    if (m_showStatus) {
        Print("Status: ", text);
    }
}

} // namespace tiefensang
