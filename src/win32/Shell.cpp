#include "win32/Shell.h"

#include "win32/WideText.h"

#include <shellapi.h>

namespace tiefensang::win32 {

namespace {

constexpr DWORD kStartWaitMs = 4000;

// Waits for a started handler, painting the windows meanwhile. True when it is still running after
// the wait or ended successfully (a browser that hands the page to one already open).
bool HandlerStarted(HANDLE process) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD waited = ::GetTickCount() - start;
        if (waited >= kStartWaitMs) {
            return true;
        }
        const DWORD result = ::MsgWaitForMultipleObjects(1, &process, FALSE, kStartWaitMs - waited, QS_PAINT);
        if (result == WAIT_OBJECT_0) {
            DWORD code = 1;
            return ::GetExitCodeProcess(process, &code) && code == 0;
        }
        if (result != WAIT_OBJECT_0 + 1) {
            return result == WAIT_TIMEOUT;
        }
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
    }
}

bool Execute(HWND owner, const std::wstring& file, const std::wstring& directory, bool waitForHandler) {
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof(execute);
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.hwnd = owner;
    execute.lpVerb = L"open";
    execute.lpFile = file.c_str();
    execute.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&execute)) {
        return false;
    }
    bool started = true;
    if (execute.hProcess != nullptr) {
        if (waitForHandler) {
            started = HandlerStarted(execute.hProcess);
        }
        ::CloseHandle(execute.hProcess);
    }
    return started;
}

std::wstring DirectoryOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

} // namespace

bool OpenDocument(HWND owner, const std::string& utf8Path) {
    const std::wstring path = Widen(utf8Path);
    // Without a registered program the shell would ask the user to pick one; here that is a failure.
    wchar_t program[MAX_PATH] = {};
    if (reinterpret_cast<INT_PTR>(::FindExecutableW(path.c_str(), nullptr, program)) <= 32) {
        return false;
    }
    return Execute(owner, path, DirectoryOf(path), true);
}

bool StartProgram(HWND owner, const std::string& utf8Path) {
    const std::wstring path = Widen(utf8Path);
    return Execute(owner, path, DirectoryOf(path), false);
}

} // namespace tiefensang::win32
