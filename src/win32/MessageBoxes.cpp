#include "win32/MessageBoxes.h"

#include "win32/WideText.h"

namespace tiefensang::win32 {

MessageBoxes::MessageBoxes(std::function<HWND()> owner, std::function<void(const std::string&)> status,
                           std::function<void()> repaint)
    : m_owner(std::move(owner)), m_status(std::move(status)), m_repaint(std::move(repaint)) {}

int MessageBoxes::Show(const std::string& text, const wchar_t* title, UINT style) {
    HWND owner = m_owner ? m_owner() : nullptr;
    return ::MessageBoxW(owner, Widen(text).c_str(), title, style | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

void MessageBoxes::ErrorBox(const std::string& text) {
    Show(text, L"Error", MB_OK | MB_ICONWARNING);
}

void MessageBoxes::InfoBox(const std::string& text) {
    Show(text, L"Information", MB_OK | MB_ICONINFORMATION);
}

bool MessageBoxes::AskYesNo(const std::string& text) {
    return Show(text, L"Tiefensang", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void MessageBoxes::ShowStatus(const std::string& text) {
    if (m_status) {
        m_status(text);
    }
}

void MessageBoxes::ProcessEvents() {
    // Paints the status text only; clicks wait until the run is over, so nothing starts a second run.
    if (m_repaint) {
        m_repaint();
    }
}

} // namespace tiefensang::win32
