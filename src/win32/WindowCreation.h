#pragma once

#include <stdexcept>
#include <string>
#include <windows.h>

namespace tiefensang::win32 {

// A window of the program's that the system would not create: short of its resources, or with the
// desktop ending while the program starts. The program cannot go on without it; WinMain says why and
// ends before anything is read from the windows or written.
class WindowNotCreated : public std::runtime_error {
public:
    // The window's name for the log ("the options dialog") and the system's error number (0: none).
    WindowNotCreated(const std::string& window, DWORD error);

    DWORD Error() const { return m_error; }

private:
    DWORD m_error;
};

// The window just created; when there is none, WindowNotCreated with the system's last error.
HWND CreatedOrThrow(HWND window, const char* name);

// The system's own words for an error number, without the line break at their end; empty when it
// has none.
std::string SystemErrorText(DWORD error);

// What the player reads when the program cannot open its windows, in the program's language: that it
// ends without changing anything, and the system's reason when it gave one.
std::string WindowNotCreatedMessage(const WindowNotCreated& failure);

} // namespace tiefensang::win32
