#pragma once

#include <QLabel>
#include <QPixmap>

namespace tiefensang {

// A picture in a one-pixel frame that acts as a button. A plain button reacts to a click (pressed
// and released over it with the left button); an arrow reacts to the release of any mouse button
// over it, as the choice panel's arrows do.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    enum class Trigger { LeftClick, AnyButtonRelease };

    PictureButton(const QPixmap& picture, Trigger trigger, QWidget* parent);

    // The picture it shows, as drawn for its screen.
    const QPixmap& Picture() const { return m_picture; }

signals:
    void Activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    Trigger m_trigger;
    bool m_pressed = false;
};

} // namespace tiefensang
