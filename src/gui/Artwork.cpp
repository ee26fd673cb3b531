/*
 * Draws the program's SVG pictures into pixmaps and builds its icon and its font. ProgramIcon
 * calls RenderArtwork once for each side length in the layout, and RenderArtwork sees to it that
 * the resources are registered before it opens one.
 */
#include "gui/Artwork.h"

#include "app/WindowLayout.h"

#include <QPainter>
#include <QSvgRenderer>

// The artwork is compiled into a static library, whose resources the linker would otherwise drop.
static void LoadArtworkResources() {
    // The static's initialiser runs on the first call only. The function stands outside the
    // namespace because Q_INIT_RESOURCE can't be used inside one.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(artwork);
        return true;
    }();
    (void)loaded;
}

namespace tiefensang {

QPixmap RenderArtwork(const QString& name, QSize size, qreal devicePixelRatio) {
    LoadArtworkResources();
    // Size 32 x 32 at ratio 2 gives 64 x 64 real pixels, while the painter below still works in 32
    // x 32 units.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int side : layout::kIconSides) {
        icon.addPixmap(RenderArtwork(QStringLiteral("icon"), QSize(side, side), 1.0));
    }
    return icon;
}

QFont ArialFont(qreal points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace tiefensang
