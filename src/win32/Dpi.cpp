/*
 * Finds a window's pixel density from the system's per-window function, else from the screen, else
 * falls back to kLayoutDpi, so the result is never zero.
 */
#include "win32/Dpi.h"

namespace tiefensang::win32 {

UINT DpiOf(HWND window) {
    // GetDpiForWindow exists from Windows 10 1607 on; older systems have one density for all.
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up once at run time, since a direct import would keep the program from starting on
    // systems without it.
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (dpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = dpiForWindow(window);
        if (dpi != 0) {
            return dpi;
        }
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ::ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<UINT>(dpi) : kLayoutDpi;
}

} // namespace tiefensang::win32
