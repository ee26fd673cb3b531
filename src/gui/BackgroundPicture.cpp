/*
 * Lets the user drag the whole window by its picture. A left press first tries the system's own
 * move; if that is refused, the press notes where the window was grabbed and the mouse moves carry
 * it along until a release.
 */
#include "gui/BackgroundPicture.h"

#include <QMouseEvent>
#include <QWindow>

namespace tiefensang {

BackgroundPicture::BackgroundPicture(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void BackgroundPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Sent before either kind of move begins, so that a listener is ready for the first move
    // event.
    emit DragStarted();
    // The window manager moves the window itself where it can (Wayland allows nothing else);
    // otherwise the window follows the pointer.
    QWindow* handle = window()->windowHandle();
    if (handle != nullptr && handle->startSystemMove()) {
        event->accept();
        return;
    }
    m_dragging = true;
    // Window at (100, 100), pressed at (130, 120): the offset is (30, 20), and a pointer at (150,
    // 120) puts the window at (120, 100).
    m_grabOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    event->accept();
}

void BackgroundPicture::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        window()->move(event->globalPosition().toPoint() - m_grabOffset);
        event->accept();
        return;
    }
    QLabel::mouseMoveEvent(event);
}

void BackgroundPicture::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    QLabel::mouseReleaseEvent(event);
}

} // namespace tiefensang
