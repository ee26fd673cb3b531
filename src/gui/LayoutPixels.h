#pragma once

#include "app/WindowLayout.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <string_view>

namespace tiefensang {

// The layout's places, sizes, colours and names in Qt's own types: the one road from
// app/WindowLayout.h to the screen.
inline QRect Pixels(const layout::Box& box) {
    return {box.Left, box.Top, box.Width, box.Height};
}

inline QSize Pixels(const layout::Size& size) {
    return {size.Width, size.Height};
}

inline QColor Pixels(layout::Colour colour) {
    return {colour.Red, colour.Green, colour.Blue};
}

inline QString LayoutText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tiefensang
