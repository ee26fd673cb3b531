/*
 * Draws a picture as a button and turns a press and release over it into the Activated signal. The
 * press handler sets m_pressed, which the paint handler reads for the sunken look and the release
 * handler requires before it emits.
 */
#include "gui/PictureButton.h"

#include "gui/LayoutPixels.h"

#include <QMouseEvent>
#include <QPainter>

namespace tiefensang {

PictureButton::PictureButton(const QPixmap& picture, Trigger trigger, QWidget* parent)
    : QLabel(parent), m_picture(picture), m_trigger(trigger) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    update();
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    event->accept();
    // Qt sends the release to the widget that was pressed, even with the pointer elsewhere, so
    // letting go outside cancels the click.
    if (!wasPressed || !rect().contains(event->position().toPoint())) {
        return;
    }
    if (m_trigger == Trigger::AnyButtonRelease || event->button() == Qt::LeftButton) {
        emit Activated();
    }
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Pixels(layout::kFrameColour));
    // A pressed picture sinks by a pixel, the way a real button gives under the finger.
    const QPoint offset = m_pressed ? QPoint(2, 2) : QPoint(1, 1);
    painter.drawPixmap(offset, m_picture);
    if (m_pressed) {
        painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0, 0, 0, 60));
    }
}

} // namespace tiefensang
