#pragma once

#include <windows.h>

namespace tiefensang::win32 {

// The pixel density the layout is described at: 96 dots per inch, 100 %.
inline constexpr UINT kLayoutDpi = 96;

// The dots per inch of the monitor that a window stands on (per-monitor aware, as the manifest
// declares the program), or of the screen where the system cannot tell per window.
UINT DpiOf(HWND window);

// A length of the layout in pixels at a density.
inline int Scaled(int value, UINT dpi) {
    return ::MulDiv(value, static_cast<int>(dpi), static_cast<int>(kLayoutDpi));
}

} // namespace tiefensang::win32
