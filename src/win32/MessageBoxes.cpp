#include "win32/MessageBoxes.h"

#include "app/TextCatalogue.h"
#include "win32/WideText.h"

#include <commctrl.h>
#include <iterator>

namespace tiefensang::win32 {

namespace {

// The boxes' titles, as the core's prompts name them, in the program's language. The buttons of a
// message box are the system's own, in the language Windows shows.
constexpr const char* kErrorTitle = Catalogued("Error");
constexpr const char* kInformationTitle = Catalogued("Information");

} // namespace

MessageBoxes::MessageBoxes(std::function<HWND()> owner, std::function<void(const std::string&)> status,
                           std::function<void()> repaint)
    : m_owner(std::move(owner)), m_status(std::move(status)), m_repaint(std::move(repaint)) {}

int MessageBoxes::Show(const std::string& text, const wchar_t* title, UINT style) {
    HWND owner = m_owner ? m_owner() : nullptr;
    return ::MessageBoxW(owner, Widen(text).c_str(), title, style | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

void MessageBoxes::ErrorBox(const std::string& text) {
    Show(text, Widen(Tr(kErrorTitle)).c_str(), MB_OK | MB_ICONWARNING);
}

void MessageBoxes::InfoBox(const std::string& text) {
    Show(text, Widen(Tr(kInformationTitle)).c_str(), MB_OK | MB_ICONINFORMATION);
}

bool MessageBoxes::AskYesNo(const std::string& text) {
    return Show(text, L"Tiefensang", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool MessageBoxes::AskQuestion(const std::string& text, const QuestionButtons& buttons) {
    // The first letter of each is its key, as in any Windows dialog ("E" ends, "C" chooses).
    const std::wstring yes = L"&" + Widen(buttons.Yes);
    const std::wstring no = L"&" + Widen(buttons.No);
    const std::wstring content = Widen(text);
    const TASKDIALOG_BUTTON commands[] = {{IDYES, yes.c_str()}, {IDNO, no.c_str()}};

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = m_owner ? m_owner() : nullptr;
    config.dwFlags = TDF_USE_COMMAND_LINKS | TDF_USE_HICON_MAIN | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = L"Tiefensang";
    config.hMainIcon = ::LoadIconW(nullptr, IDI_QUESTION);
    config.pszContent = content.c_str();
    config.cButtons = static_cast<UINT>(std::size(commands));
    config.pButtons = commands;
    config.nDefaultButton = IDNO;
    int pressed = IDNO;
    if (FAILED(::TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) {
        // Without the common controls of version 6 there is no task dialog: the plain question.
        return AskYesNo(text);
    }
    return pressed == IDYES;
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
