#pragma once

#include "app/WindowLayout.h"

#include <windows.h>

namespace tiefensang::win32 {

// The layout's places and colours in the Windows API's own types: the one road from
// app/WindowLayout.h to the screen.
inline RECT Pixels(const layout::Box& box) {
    return RECT{box.Left, box.Top, box.Right(), box.Bottom()};
}

inline COLORREF Pixels(layout::Colour colour) {
    return RGB(colour.Red, colour.Green, colour.Blue);
}

} // namespace tiefensang::win32
