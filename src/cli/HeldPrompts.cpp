/*
 * Without a target, prompts are appended to m_held; with one, they are forwarded at once. Release
 * and Hold switch between these two states. No lock guards either member, so one thread must be
 * finished with the object before another uses it.
 */
#include "cli/HeldPrompts.h"

namespace tiefensang {

void HeldPrompts::ErrorBox(const std::string& text) {
    if (m_target != nullptr) {
        m_target->ErrorBox(text);
    } else {
        m_held.push_back({Kind::Error, text});
    }
}

void HeldPrompts::InfoBox(const std::string& text) {
    if (m_target != nullptr) {
        m_target->InfoBox(text);
    } else {
        m_held.push_back({Kind::Information, text});
    }
}

bool HeldPrompts::AskYesNo(const std::string& text) {
    if (m_target != nullptr) {
        return m_target->AskYesNo(text);
    }
    m_held.push_back({Kind::Question, text});
    return false;
}

void HeldPrompts::ShowStatus(const std::string& text) {
    if (m_target != nullptr) {
        m_target->ShowStatus(text);
    } else {
        m_held.push_back({Kind::Status, text});
    }
}

void HeldPrompts::ProcessEvents() {
    if (m_target != nullptr) {
        m_target->ProcessEvents();
    }
}

void HeldPrompts::Release(Prompts& target) {
    for (const Held& held : m_held) {
        switch (held.What) {
        case Kind::Error:
            target.ErrorBox(held.Text);
            break;
        case Kind::Information:
            target.InfoBox(held.Text);
            break;
        case Kind::Question:
            // The answer is dropped, since the asker already got No when the question was held.
            target.AskYesNo(held.Text);
            break;
        case Kind::Status:
            target.ShowStatus(held.Text);
            break;
        }
    }
    m_held.clear();
    // Only the address is kept, so target must outlive every prompt sent before the next Hold.
    m_target = &target;
}

void HeldPrompts::Hold() {
    m_held.clear();
    m_target = nullptr;
}

} // namespace tiefensang
