/*
 * Shows a framed picture as a child window and turns a press and release of the mouse over it into
 * a call of the given function. A press sets m_pressed and takes the mouse capture, so that the
 * release arrives here even when the pointer has left the window. The release ends the press first
 * and calls the function last. Painting reads m_pressed to choose between the raised and the
 * pressed look.
 */
#include "win32/PictureButton.h"

#include "win32/LayoutPixels.h"

#include <windowsx.h>

namespace tiefensang::win32 {

namespace {

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_XBUTTONDOWN;
}

bool IsButtonUp(UINT message) {
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP ||
           message == WM_XBUTTONUP;
}

} // namespace

// Keeps a reference to the picture, not a copy: the picture must outlive the button.
PictureButton::PictureButton(HWND parent, const Picture& picture, Trigger trigger, RECT bounds,
                             std::function<void()> activated)
    : m_picture(picture), m_trigger(trigger), m_activated(std::move(activated)) {
    Create({L"TiefensangPictureButton", IDC_HAND}, 0, L"", WS_CHILD | WS_VISIBLE, bounds, parent);
}

void PictureButton::Place(RECT bounds) {
    ::MoveWindow(m_window, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 FALSE);
    ::InvalidateRect(m_window, nullptr, FALSE);
}

void PictureButton::SetVisible(bool visible) {
    ::ShowWindow(m_window, visible ? SW_SHOW : SW_HIDE);
    // A button hidden during a press forgets it, so a later release calls nothing.
    if (!visible) {
        m_pressed = false;
    }
}

LRESULT PictureButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsButtonDown(message)) {
        if (m_trigger == Trigger::AnyButtonRelease || message == WM_LBUTTONDOWN) {
            Press();
        }
        return message == WM_XBUTTONDOWN ? TRUE : 0;
    }
    if (IsButtonUp(message)) {
        Release(message, lParam);
        return message == WM_XBUTTONUP ? TRUE : 0;
    }
    switch (message) {
    case WM_CAPTURECHANGED:
        // When the capture goes elsewhere during a press, the release may never arrive here, so
        // the press ends without a call.
        if (m_pressed) {
            m_pressed = false;
            ::InvalidateRect(m_window, nullptr, FALSE);
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefaultHandling(message, wParam, lParam);
    }
}

void PictureButton::Press() {
    m_pressed = true;
    ::SetCapture(m_window);
    ::InvalidateRect(m_window, nullptr, FALSE);
}

void PictureButton::Release(UINT message, LPARAM lParam) {
    if (!m_pressed) {
        return;
    }
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: that handler then
    // finds no press to end. UpdateWindow paints the raised look before the function runs.
    m_pressed = false;
    ::ReleaseCapture();
    ::InvalidateRect(m_window, nullptr, FALSE);
    ::UpdateWindow(m_window);
    RECT client;
    ::GetClientRect(m_window, &client);
    // Under capture the point can lie left of or above the window; the signed macros keep its
    // negative coordinates.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!::PtInRect(&client, at)) {
        return;
    }
    // With LeftClick, letting go of the right button during a left press ends the press without a
    // call.
    if ((m_trigger == Trigger::AnyButtonRelease || message == WM_LBUTTONUP) && m_activated) {
        m_activated();
    }
}

void PictureButton::Paint() {
    PAINTSTRUCT paint;
    HDC target = ::BeginPaint(m_window, &paint);
    RECT client;
    ::GetClientRect(m_window, &client);
    HBRUSH frame = ::CreateSolidBrush(Pixels(layout::kFrameColour));
    ::FillRect(target, &client, frame);
    ::DeleteObject(frame);
    // A pressed picture sinks by a pixel and darkens, the way a real button gives under the finger.
    const int border = Scaled(layout::kPictureFrame, DpiOf(m_window));
    RECT picture = client;
    ::InflateRect(&picture, -border, -border);
    if (m_pressed) {
        ::OffsetRect(&picture, border, border);
    }
    m_picture.Draw(target, picture);
    if (m_pressed) {
        // One black pixel is stretched over the area at a strength of 60 in 255: a colour channel
        // of 200 becomes about 153. The bitmap is made from target, since a new memory DC holds a
        // monochrome one.
        HDC shade = ::CreateCompatibleDC(target);
        HBITMAP pixel = ::CreateCompatibleBitmap(target, 1, 1);
        HGDIOBJ old = ::SelectObject(shade, pixel);
        ::SetPixel(shade, 0, 0, RGB(0, 0, 0));
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 60, 0};
        ::AlphaBlend(target, border, border, client.right - 2 * border, client.bottom - 2 * border, shade, 0,
                     0, 1, 1, blend);
        ::SelectObject(shade, old);
        ::DeleteObject(pixel);
        ::DeleteDC(shade);
    }
    ::EndPaint(m_window, &paint);
}

} // namespace tiefensang::win32
