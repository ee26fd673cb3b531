#pragma once

#include "app/WindowLayout.h"
#include "win32/Dpi.h"

#include <windows.h>

namespace tiefensang::win32 {

// The layout's places and colours in the Windows API's own types: the one road from
// app/WindowLayout.h to the screen.
inline RECT Pixels(const layout::Box& box) {
    return RECT{box.Left, box.Top, box.Right(), box.Bottom()};
}

// The same at a pixel density: every edge scaled, so that boxes that meet at 96 DPI meet at any.
inline RECT Pixels(const layout::Box& box, UINT dpi) {
    return RECT{Scaled(box.Left, dpi), Scaled(box.Top, dpi), Scaled(box.Right(), dpi),
                Scaled(box.Bottom(), dpi)};
}

inline COLORREF Pixels(layout::Colour colour) {
    return RGB(colour.Red, colour.Green, colour.Blue);
}

} // namespace tiefensang::win32
