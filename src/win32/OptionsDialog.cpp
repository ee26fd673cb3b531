#include "win32/OptionsDialog.h"

#include "app/ChoiceToolTips.h"
#include "win32/Resources.h"
#include "win32/WideText.h"

#include <commctrl.h>

namespace tiefensang::win32 {

namespace {

// Positions in pixels from the top-left corner of the dialog's client area.
struct Placement {
    int Id;
    RECT Bounds;
};

constexpr Placement kPlacements[] = {
    {IDOK, {272, 8, 272 + 81, 8 + 25}},
    {IDC_FILENAME_LABEL, {16, 16, 16 + 49, 16 + 17}},
    {IDC_FILENAME, {72, 15, 72 + 105, 15 + 19}},
    {IDC_TITLE_LABEL, {8, 40, 8 + 57, 40 + 17}},
    {IDC_TITLE, {72, 39, 72 + 169, 39 + 19}},
    {IDC_LOCATION_LABEL, {16, 64, 16 + 105, 64 + 17}},
    {IDC_DRIVE, {16, 80, 16 + 329, 80 + 200}}, // the height includes the opened list
    {IDC_DIRECTORY, {16, 104, 16 + 329, 104 + 231}},
    // Below the tree, so the rows above keep their places: the line that says whether the folder holds
    // the game, the German radio switch and the seed for the next Generate.
    {IDC_GAME_FOLDER, {16, 337, 16 + 329, 337 + 32}},
    {IDC_GERMAN_RADIO, {16, 373, 16 + 329, 373 + 20}},
    {IDC_SEED_LABEL, {16, 399, 16 + 49, 399 + 17}},
    {IDC_SEED, {72, 398, 72 + 169, 398 + 19}},
};
// The inside of the dialog, as the Qt program has it: the tree ends 16 pixels from the right edge, and
// the seed box 12 from the bottom.
constexpr int kClientWidth = 361;
constexpr int kClientHeight = 429;
// The largest seed has 20 digits.
constexpr int kSeedDigits = 20;

} // namespace

OptionsDialog::OptionsDialog(HWND owner, OptionsDialogEvents events)
    : m_owner(owner), m_events(std::move(events)) {
    m_window = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS), owner,
                                    &OptionsDialog::Procedure, reinterpret_cast<LPARAM>(this));
}

OptionsDialog::~OptionsDialog() {
    if (m_window != nullptr) {
        ::SetWindowLongPtrW(m_window, DWLP_USER, 0);
        ::DestroyWindow(m_window);
    }
}

bool OptionsDialog::Visible() const {
    return ::IsWindowVisible(m_window) != FALSE;
}

std::string OptionsDialog::BoxText(int id) const {
    HWND box = ::GetDlgItem(m_window, id);
    const int length = ::GetWindowTextLengthW(box);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(box, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return Narrow(text);
}

void OptionsDialog::SetBoxText(int id, const std::string& text) {
    // Set by the program, not typed: no edit is reported.
    m_settingText = true;
    ::SetDlgItemTextW(m_window, id, Widen(text).c_str());
    m_settingText = false;
}

std::string OptionsDialog::FileName() const {
    return BoxText(IDC_FILENAME);
}

void OptionsDialog::SetFileName(const std::string& fileName) {
    SetBoxText(IDC_FILENAME, fileName);
}

std::string OptionsDialog::Title() const {
    return BoxText(IDC_TITLE);
}

void OptionsDialog::SetTitle(const std::string& title) {
    SetBoxText(IDC_TITLE, title);
}

std::string OptionsDialog::SeedText() const {
    return BoxText(IDC_SEED);
}

void OptionsDialog::SetSeedText(const std::string& seedText) {
    SetBoxText(IDC_SEED, seedText);
}

void OptionsDialog::SetGameFolderLine(const std::string& line) {
    ::SetDlgItemTextW(m_window, IDC_GAME_FOLDER, Widen(line).c_str());
}

bool OptionsDialog::GermanRadio() const {
    return ::IsDlgButtonChecked(m_window, IDC_GERMAN_RADIO) == BST_CHECKED;
}

void OptionsDialog::SetGermanRadio(bool on) {
    ::CheckDlgButton(m_window, IDC_GERMAN_RADIO, on ? BST_CHECKED : BST_UNCHECKED);
}

bool OptionsDialog::MoveChoosersTo(const std::string& directory) {
    return m_directories->MoveTo(Widen(directory));
}

void OptionsDialog::ShowModally() {
    RECT area;
    if (m_owner != nullptr && ::IsWindowVisible(m_owner)) {
        ::GetWindowRect(m_owner, &area);
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT own;
    ::GetWindowRect(m_window, &own);
    const int left = area.left + (area.right - area.left - (own.right - own.left)) / 2;
    const int top = area.top + (area.bottom - area.top - (own.bottom - own.top)) / 2;
    ::SetWindowPos(m_window, HWND_TOP, left, top, 0, 0, SWP_NOSIZE);

    const bool ownerEnabled = m_owner != nullptr && ::IsWindowEnabled(m_owner);
    if (ownerEnabled) {
        ::EnableWindow(m_owner, FALSE);
    }
    m_open = true;
    ::ShowWindow(m_window, SW_SHOW);
    ::SetForegroundWindow(m_window);
    ::SendMessageW(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_window, IDOK)), TRUE);

    MSG message;
    while (m_open) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // The program ends: the main loop has to see the end too.
            ::PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            break;
        }
        if (!::IsDialogMessageW(m_window, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    m_open = false;
    if (ownerEnabled) {
        ::EnableWindow(m_owner, TRUE);
    }
    ::ShowWindow(m_window, SW_HIDE);
    if (m_owner != nullptr && ::IsWindowVisible(m_owner)) {
        ::SetForegroundWindow(m_owner);
    }
}

void OptionsDialog::Hide() {
    m_open = false;
    ::ShowWindow(m_window, SW_HIDE);
    // The modal loop looks at m_open after each message; this one makes sure that it comes.
    ::PostMessageW(m_window, WM_NULL, 0, 0);
}

void OptionsDialog::AddSeedToolTip() {
    m_toolTips = ::CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(m_toolTips, TTM_SETMAXTIPWIDTH, 0, 420);
    m_seedToolTip = Widen(kSeedBoxToolTip);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(m_window, IDC_SEED));
    tool.lpszText = m_seedToolTip.data();
    ::SendMessageW(m_toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void OptionsDialog::PlaceControls() {
    RECT outer{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(m_window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(m_window, GWL_EXSTYLE)));
    ::SetWindowPos(m_window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    for (const Placement& placement : kPlacements) {
        const RECT& bounds = placement.Bounds;
        ::MoveWindow(::GetDlgItem(m_window, placement.Id), bounds.left, bounds.top,
                     bounds.right - bounds.left, bounds.bottom - bounds.top, FALSE);
    }
    // The drive chooser's closed height is that of its box.
    ::SendDlgItemMessageW(m_window, IDC_DRIVE, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 21 - 6);
}

INT_PTR CALLBACK OptionsDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<OptionsDialog*>(lParam);
        self->m_window = window;
        return self->Handle(message, wParam, lParam);
    }
    auto* self = reinterpret_cast<OptionsDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr) {
        return FALSE;
    }
    return self->Handle(message, wParam, lParam);
}

INT_PTR OptionsDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        ::SendMessageW(m_window, WM_SETICON, ICON_BIG,
                       reinterpret_cast<LPARAM>(::LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM))));
        ::SendMessageW(m_window, WM_SETICON, ICON_SMALL,
                       reinterpret_cast<LPARAM>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM),
                                                             IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                             ::GetSystemMetrics(SM_CYSMICON), LR_SHARED)));
        PlaceControls();
        ::SendDlgItemMessageW(m_window, IDC_SEED, EM_LIMITTEXT, kSeedDigits, 0);
        ::SendDlgItemMessageW(m_window, IDC_SEED, EM_SETCUEBANNER, TRUE,
                              reinterpret_cast<LPARAM>(L"from the clock"));
        AddSeedToolTip();
        m_directories = std::make_unique<DirectoryTree>(::GetDlgItem(m_window, IDC_DRIVE),
                                                        ::GetDlgItem(m_window, IDC_DIRECTORY),
                                                        [this](const std::wstring& directory) {
                                                            if (m_events.DirectoryChanged) {
                                                                m_events.DirectoryChanged(Narrow(directory));
                                                            }
                                                        });
        // Until a game directory is known, the tree shows the drive that the program runs from.
        wchar_t program[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, program, MAX_PATH);
        const std::wstring drive = program[0] != L'\0' && program[1] == L':'
                                       ? std::wstring{program[0], L':', L'\\'}
                                       : std::wstring(L"C:\\");
        m_directories->ShowDrive(drive);
        return FALSE; // the focus is set when the dialog is shown
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == IDOK || id == IDCANCEL) {
            if (m_events.CloseRequested) {
                m_events.CloseRequested();
            }
            return TRUE;
        }
        if (id == IDC_GERMAN_RADIO && code == BN_CLICKED) {
            if (m_events.GermanRadioToggled) {
                m_events.GermanRadioToggled(GermanRadio());
            }
            return TRUE;
        }
        if (id == IDC_DRIVE && code == CBN_SELCHANGE) {
            m_directories->OnDriveChosen();
            return TRUE;
        }
        if (code == EN_CHANGE && !m_settingText) {
            if (id == IDC_FILENAME && m_events.FileNameEdited) {
                m_events.FileNameEdited(FileName());
            } else if (id == IDC_TITLE && m_events.TitleEdited) {
                m_events.TitleEdited(Title());
            } else if (id == IDC_SEED && m_events.SeedEdited) {
                m_events.SeedEdited(SeedText());
            }
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_DIRECTORY && m_directories) {
            ::SetWindowLongPtrW(m_window, DWLP_MSGRESULT, m_directories->OnTreeNotify(*header));
            return TRUE;
        }
        return FALSE;
    }
    case WM_CLOSE:
        if (m_events.CloseRequested) {
            m_events.CloseRequested();
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace tiefensang::win32
