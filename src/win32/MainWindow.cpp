#include "MainWindow.h"

#include "Resources.h"
#include "WideText.h"

#include <windowsx.h>

namespace tiefensang::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TiefensangMainWindow";
constexpr int kFirstRowTop = 120;
constexpr int kRowHeight = 22;
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kGrey = RGB(100, 100, 100);
const COLORREF kFrameColour = RGB(20, 16, 10);
const RECT kStatusBounds{240, 400, 240 + 193, 400 + 20};

int RowTop(int option) {
    return kFirstRowTop + kRowHeight * option;
}

// Arial at a size in points for the screen's pixel density; Windows maps the name where it is missing.
HFONT ArialFont(double points, bool bold) {
    HDC screen = ::GetDC(nullptr);
    const int pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(points * pixelsPerInch / 72.0 + 0.5);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, L"Arial", LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

void FillArea(HDC target, const RECT& area, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(target, &area, brush);
    ::DeleteObject(brush);
}

void RegisterClassOnce(LRESULT(CALLBACK* procedure)(HWND, UINT, WPARAM, LPARAM)) {
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_PROGRAM));
        windowClass.hIconSm = static_cast<HICON>(
            ::LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                         ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

MainWindow::MainWindow(MainWindowCommands commands)
    : m_commands(std::move(commands)),
      m_background(IDP_BACKGROUND), m_buttonPictures{Picture(IDP_BUTTON_HELP), Picture(IDP_BUTTON_OPTIONS),
                                                     Picture(IDP_BUTTON_DEFAULTS),
                                                     Picture(IDP_BUTTON_GENERATE), Picture(IDP_BUTTON_CLOSE)},
      m_arrowUp(IDP_ARROW_UP), m_arrowDown(IDP_ARROW_DOWN) {
    RegisterClassOnce(&MainWindow::Procedure);
    m_rowFont = ArialFont(9.0, false);
    m_statusFont = ArialFont(9.75, true);
    // A popup window has no frame and no title bar; the caption shows in the task bar only.
    m_window = ::CreateWindowExW(WS_EX_APPWINDOW, kClassName, L"Tiefensang", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                 kWidth, kHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    CreateButtons();
}

MainWindow::~MainWindow() {
    m_rows.clear();
    m_buttons.clear();
    if (m_window != nullptr) {
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
    ::DeleteObject(m_rowFont);
    ::DeleteObject(m_statusFont);
}

void MainWindow::CreateButtons() {
    const std::array<std::function<void()>*, 5> commands{
        &m_commands.Help, &m_commands.Options, &m_commands.Defaults, &m_commands.Generate, &m_commands.Close};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const int top = 240 + 32 * static_cast<int>(i);
        std::function<void()>* command = commands[i];
        m_buttons.push_back(std::make_unique<PictureButton>(m_window, m_buttonPictures[i],
                                                            PictureButton::Trigger::LeftClick,
                                                            RECT{456, top, 456 + 115, top + 35}, [command] {
                                                                if (*command) {
                                                                    (*command)();
                                                                }
                                                            }));
    }
    m_generate = m_buttons[3].get();
}

void MainWindow::SetOptions(const std::vector<std::string>& names) {
    m_rows.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int option = static_cast<int>(i);
        const int top = RowTop(option);
        Row row;
        row.Label = Widen(names[i]) + L"  ";
        auto step = [this, option](bool up) {
            return [this, option, up] {
                if (m_commands.Step) {
                    m_commands.Step(option, up);
                }
            };
        };
        row.Up =
            std::make_unique<PictureButton>(m_window, m_arrowUp, PictureButton::Trigger::AnyButtonRelease,
                                            RECT{256, top, 256 + 17, top + 22}, step(true));
        row.Down =
            std::make_unique<PictureButton>(m_window, m_arrowDown, PictureButton::Trigger::AnyButtonRelease,
                                            RECT{272, top, 272 + 17, top + 22}, step(false));
        m_rows.push_back(std::move(row));
    }
    ::InvalidateRect(m_window, nullptr, FALSE);
}

void MainWindow::SetValue(int option, const std::string& value) {
    if (option < 0 || option >= static_cast<int>(m_rows.size())) {
        return;
    }
    std::wstring text = Widen(value);
    if (text != m_rows[static_cast<std::size_t>(option)].Value) {
        m_rows[static_cast<std::size_t>(option)].Value = std::move(text);
        Invalidate(ValueBoxBounds(option));
    }
}

void MainWindow::ShowStatus(const std::string& text) {
    m_status = Widen(text);
    m_statusVisible = true;
    Invalidate(kStatusBounds);
}

void MainWindow::SetGenerateVisible(bool visible) {
    m_generate->SetVisible(visible);
}

void MainWindow::PaintNow() {
    ::UpdateWindow(m_window);
}

void MainWindow::ShowCentred() {
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int left = work.left + (work.right - work.left - kWidth) / 2;
    const int top = work.top + (work.bottom - work.top - kHeight) / 2;
    ::SetWindowPos(m_window, nullptr, left, top, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_window, SW_SHOWNORMAL);
    ::UpdateWindow(m_window);
    ::SetForegroundWindow(m_window);
}

void MainWindow::Hide() {
    ::ShowWindow(m_window, SW_HIDE);
}

bool MainWindow::Visible() const {
    return ::IsWindowVisible(m_window) != FALSE;
}

RECT MainWindow::ValueBoxBounds(int option) {
    const int top = RowTop(option);
    return RECT{144, top, 144 + 113, top + 15};
}

void MainWindow::Invalidate(RECT area) {
    ::InvalidateRect(m_window, &area, FALSE);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->m_window == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        return HitTest(lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CLOSE:
        // Alt+F4 or the task bar's close: the window has no close box, so this is the Close command.
        if (m_commands.Close) {
            m_commands.Close();
        }
        return 0;
    default:
        return ::DefWindowProcW(m_window, message, wParam, lParam);
    }
}

// The window has no title bar: a drag anywhere on the picture moves it. The value boxes are boxes,
// not picture, and a press on them does nothing.
LRESULT MainWindow::HitTest(LPARAM lParam) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_window, &at);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const RECT box = ValueBoxBounds(static_cast<int>(i));
        if (::PtInRect(&box, at)) {
            return HTCLIENT;
        }
    }
    return HTCAPTION;
}

void MainWindow::Paint() {
    PAINTSTRUCT paint;
    HDC target = ::BeginPaint(m_window, &paint);
    // Drawn off screen first, so the rows never flicker over the picture.
    HDC buffer = ::CreateCompatibleDC(target);
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, kWidth, kHeight);
    HGDIOBJ oldBitmap = ::SelectObject(buffer, bitmap);
    PaintInto(buffer);
    const RECT& dirty = paint.rcPaint;
    ::BitBlt(target, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, buffer,
             dirty.left, dirty.top, SRCCOPY);
    ::SelectObject(buffer, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(buffer);
    ::EndPaint(m_window, &paint);
}

void MainWindow::PaintInto(HDC target) {
    FillArea(target, RECT{0, 0, kWidth, kHeight}, RGB(255, 255, 255));
    m_background.Draw(target, 0, 0);

    ::SetBkMode(target, TRANSPARENT);
    ::SetTextColor(target, kYellow);
    HGDIOBJ oldFont = ::SelectObject(target, m_rowFont);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const int top = RowTop(static_cast<int>(i));
        RECT label{22, top, 22 + 119, top + 22};
        ::DrawTextW(target, m_rows[i].Label.c_str(), -1, &label,
                    DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        RECT box = ValueBoxBounds(static_cast<int>(i));
        FillArea(target, box, kGrey);
        ::DrawTextW(target, m_rows[i].Value.c_str(), -1, &box,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (m_statusVisible) {
        FillArea(target, kStatusBounds, kFrameColour);
        RECT inside = kStatusBounds;
        ::InflateRect(&inside, -1, -1);
        FillArea(target, inside, kGrey);
        ::SelectObject(target, m_statusFont);
        ::DrawTextW(target, m_status.c_str(), -1, &inside,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    ::SelectObject(target, oldFont);
}

} // namespace tiefensang::win32
