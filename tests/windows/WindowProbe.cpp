// What the click-through asks Wine before it sends a key: which window of a desktop is in the
// foreground (the one that the keyboard's keys reach), which of its controls holds the focus, and
// what some of its controls say. Prints one line, fields separated by tabs:
//   TITLE  FOCUS-ID  [TEXT-OF-ID ...]
// TITLE is the foreground window's caption, FOCUS-ID the control number of the window that holds the
// keyboard focus (0 when the foreground window itself holds it, -1 when no window does), and each
// TEXT-OF-ID the text of the foreground window's control with that number. Nothing in the foreground:
// an empty line.
// Usage: window-probe DESKTOP [CONTROL-ID ...]
// A console program that shows no window of its own, so asking never moves the focus.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <windows.h>

namespace {

// Tabs and line breaks would split the fields.
std::string Field(const wchar_t* text) {
    std::wstring wide(text);
    for (wchar_t& c : wide) {
        if (c == L'\t' || c == L'\r' || c == L'\n') {
            c = L' ';
        }
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(std::strlen(utf8.c_str()));
    return utf8;
}

std::string WindowText(HWND window) {
    wchar_t text[512] = {};
    if (window != nullptr) {
        ::GetWindowTextW(window, text, 512);
    }
    return Field(text);
}

// A control's text asked of the control itself: for another process's edit box, GetWindowText gives
// only the text the program set, not what was typed or pasted into it.
std::string ControlText(HWND control) {
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    if (control != nullptr && ::SendMessageTimeoutW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text),
                                                    SMTO_ABORTIFHUNG, 1000, &copied) == 0) {
        ::GetWindowTextW(control, text, 512);
    }
    return Field(text);
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc < 2) {
        std::fputs("Usage: window-probe DESKTOP [CONTROL-ID ...]\n", stderr);
        return 2;
    }
    // The program runs in a desktop of its own (explorer /desktop=NAME); its foreground is asked there.
    HDESK desktop = ::OpenDesktopW(argv[1], 0, FALSE, GENERIC_ALL);
    if (desktop == nullptr || !::SetThreadDesktop(desktop)) {
        std::fprintf(stderr, "No desktop %ls\n", argv[1]);
        return 1;
    }
    HWND foreground = ::GetForegroundWindow();
    std::string line;
    if (foreground != nullptr) {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        int focusId = -1;
        if (::GetGUIThreadInfo(::GetWindowThreadProcessId(foreground, nullptr), &thread) &&
            thread.hwndFocus != nullptr) {
            focusId = thread.hwndFocus == foreground ? 0 : ::GetDlgCtrlID(thread.hwndFocus);
        }
        line = WindowText(foreground) + "\t" + std::to_string(focusId);
        for (int i = 2; i < argc; ++i) {
            line += "\t" + ControlText(
                               ::GetDlgItem(foreground, static_cast<int>(std::wcstol(argv[i], nullptr, 10))));
        }
    }
    std::printf("%s\n", line.c_str());
    return 0;
}
