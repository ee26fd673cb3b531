#pragma once

#include "win32/Artwork.h"
#include "win32/OwnWindow.h"

#include <functional>
#include <windows.h>

namespace tiefensang::win32 {

// A picture in a frame of one pixel (at 96 DPI, scaled with the density) that acts as a button. The five
// command buttons react to a click of the left button; the option arrows to the release of any mouse button
// over them. A double click counts as two clicks.
class PictureButton : public OwnWindow {
public:
    enum class Trigger { LeftClick, AnyButtonRelease };

    PictureButton(HWND parent, const Picture& picture, Trigger trigger, RECT bounds,
                  std::function<void()> activated);

    void SetVisible(bool visible);
    // Moves it to another place and size (the window's density changed).
    void Place(RECT bounds);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Press();
    void Release(UINT message, LPARAM lParam);
    void Paint();

    const Picture& m_picture;
    Trigger m_trigger;
    std::function<void()> m_activated;
    bool m_pressed = false;
};

} // namespace tiefensang::win32
