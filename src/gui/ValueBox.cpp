/*
 * Turns a line edit into a pure display: the constructor switches off typing, focus, context menu
 * and frame, and the handlers accept key and mouse events without passing them on to QLineEdit.
 */
#include "gui/ValueBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tiefensang {

ValueBox::ValueBox(QWidget* focusSink, QWidget* parent) : QLineEdit(parent), m_focusSink(focusSink) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void ValueBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Called unchecked, so the focus sink must not be null and must outlive the box.
    m_focusSink->setFocus(Qt::OtherFocusReason);
}

void ValueBox::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

// The text can be neither selected nor dragged: a click is only a click.
void ValueBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ValueBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ValueBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace tiefensang
