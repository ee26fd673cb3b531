#pragma once

#include <QLabel>
#include <QPoint>

namespace tiefensang {

// The main window's background picture. The window has no title bar, so dragging the picture moves
// the window.
class BackgroundPicture : public QLabel {
    Q_OBJECT
public:
    explicit BackgroundPicture(QWidget* parent);

signals:
    // The user starts to drag the window; the moves that follow are the user's.
    void DragStarted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
    QPoint m_grabOffset;
};

} // namespace tiefensang
