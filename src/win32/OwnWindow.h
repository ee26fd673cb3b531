#pragma once

#include <windows.h>

namespace tiefensang::win32 {

// The base of every window of one of the program's own classes: it registers the class once, creates
// the window with itself as its owner, hands every later message to the derived class's HandleMessage, and
// destroys the window with itself.
class OwnWindow {
public:
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    HWND Handle() const { return m_window; }

protected:
    // What a class of the program's own differs in.
    struct WindowClass {
        const wchar_t* Name;
        // The system cursor over the window (IDC_ARROW, IDC_HAND).
        const wchar_t* Cursor;
        // Fills the background before a paint; null: the window paints all of it itself.
        HBRUSH Background = nullptr;
        // The program's icon in the title bar and the task bar.
        bool ProgramIcon = false;
    };

    OwnWindow() = default;
    virtual ~OwnWindow();

    // Called by the derived class's constructor, so that the messages of the creation reach it. Throws
    // WindowNotCreated (win32/WindowCreation.h) when the system creates no window.
    void Create(const WindowClass& windowClass, DWORD exStyle, const wchar_t* title, DWORD style, RECT bounds,
                HWND parent);
    // A message for the window, from the end of its creation until it is destroyed.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const;

    HWND m_window = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace tiefensang::win32
