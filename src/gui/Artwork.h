#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tiefensang {

// A picture of the program's artwork (":/art/NAME.svg") drawn at the given size, sharp on screens
// that scale their pixels.
QPixmap RenderArtwork(const QString& name, QSize size, qreal devicePixelRatio);

// The program's icon, in the sizes a desktop asks for.
QIcon ProgramIcon();

// Arial, or the metric twin that free desktops carry under another name.
QFont ArialFont(qreal points, bool bold = false);

} // namespace tiefensang
