#pragma once

#include <windows.h>

namespace tiefensang::win32 {

// The object behind a window of one of the program's own classes: created with the object as
// CreateWindowExW's last argument, the window keeps it from WM_NCCREATE on, so the class's
// procedure can hand every later message to it. Null for the messages before WM_NCCREATE.
template <class Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    return reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace tiefensang::win32
