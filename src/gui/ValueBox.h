#pragma once

#include <QLineEdit>

namespace tiefensang {

// An option's value box: shows the current value and takes neither typing nor the focus. Any focus
// that reaches it moves on to the hidden focus sink, and its pointer stays the plain arrow.
class ValueBox : public QLineEdit {
    Q_OBJECT
public:
    ValueBox(QWidget* focusSink, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* m_focusSink;
};

} // namespace tiefensang
