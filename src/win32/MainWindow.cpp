#include "win32/MainWindow.h"

#include "win32/Resources.h"
#include "win32/WideText.h"
#include "win32/WindowOwner.h"

// clang-format off
#include <windowsx.h>
#include <commctrl.h>
// clang-format on

namespace tiefensang::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TiefensangMainWindow";
constexpr int kFirstRowTop = 120;
constexpr int kRowHeight = 22;
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kGrey = RGB(100, 100, 100);
const COLORREF kFrameColour = RGB(20, 16, 10);
const RECT kStatusBounds{240, 400, 240 + 193, 400 + 20};
constexpr UINT_PTR kStatusToolId = 1000;
constexpr int kToolTipWidth = 420;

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
    CreateToolTips();
}

MainWindow::~MainWindow() {
    m_rows.clear();
    m_buttons.clear();
    if (m_toolTips != nullptr) {
        ::DestroyWindow(m_toolTips);
    }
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

void MainWindow::CreateToolTips() {
    m_toolTips = ::CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // Lines of their own for the values, and time to read them.
    ::SendMessageW(m_toolTips, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);
    ::SendMessageW(m_toolTips, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
    m_toolTipTexts.reserve(64);
    AddToolTip(m_window, kStatusToolId, kStatusBounds, false, L"");
}

// An area of the window, or a whole child window (the arrows), with its text.
void MainWindow::AddToolTip(HWND owner, UINT_PTR id, RECT area, bool wholeWindow, const std::wstring& text) {
    m_toolTipTexts.push_back(text);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS | (wholeWindow ? TTF_IDISHWND : 0U);
    tool.hwnd = wholeWindow ? m_window : owner;
    tool.uId = wholeWindow ? reinterpret_cast<UINT_PTR>(owner) : id;
    tool.rect = area;
    tool.lpszText = m_toolTipTexts.back().data();
    ::SendMessageW(m_toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::SetStatusToolTip(const std::string& text) {
    m_statusToolTip = Widen(text);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_window;
    tool.uId = kStatusToolId;
    tool.lpszText = m_statusToolTip.data();
    ::SendMessageW(m_toolTips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::SetOptions(const std::vector<std::string>& names, const std::vector<std::string>& toolTips) {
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
        const std::wstring tip = i < toolTips.size() ? Widen(toolTips[i]) : std::wstring();
        AddToolTip(m_window, i + 1, ValueBoxBounds(option), false, tip);
        AddToolTip(row.Up->Handle(), 0, RECT{}, true, tip);
        AddToolTip(row.Down->Handle(), 0, RECT{}, true, tip);
        m_rows.push_back(std::move(row));
    }
    ::InvalidateRect(m_window, nullptr, FALSE);
}

void MainWindow::SetFocusedRow(int option) {
    if (option == m_focusedRow) {
        return;
    }
    if (m_focusedRow >= 0) {
        Invalidate(FocusBounds(m_focusedRow));
    }
    m_focusedRow = option;
    if (m_focusedRow >= 0) {
        Invalidate(FocusBounds(m_focusedRow));
    }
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

void MainWindow::ShowAt(const std::optional<WindowPosition>& position) {
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int left = work.left + (work.right - work.left - kWidth) / 2;
    int top = work.top + (work.bottom - work.top - kHeight) / 2;
    if (position) {
        const RECT kept{position->Left, position->Top, position->Left + kWidth, position->Top + kHeight};
        if (::MonitorFromRect(&kept, MONITOR_DEFAULTTONULL) != nullptr) {
            left = position->Left;
            top = position->Top;
        }
    }
    m_placedAt = POINT{left, top};
    ::SetWindowPos(m_window, nullptr, left, top, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_window, SW_SHOWNORMAL);
    ::UpdateWindow(m_window);
    ::SetForegroundWindow(m_window);
    // The keys go to the window itself: its rows are painted, not controls.
    ::SetFocus(m_window);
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

// Round the row's label, box and arrows, a pixel outside them.
RECT MainWindow::FocusBounds(int option) {
    const int top = RowTop(option);
    return RECT{19, top - 1, 292, top + kRowHeight + 1};
}

std::optional<DesktopKey> MainWindow::KeyOf(WPARAM key) const {
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    if (key == 'M' && control && !shift) {
        return DesktopKey::Map;
    }
    if (key == VK_TAB && !control) {
        return shift ? DesktopKey::PreviousRow : DesktopKey::NextRow;
    }
    if (shift || control) {
        return std::nullopt;
    }
    switch (key) {
    case VK_F1:
        return DesktopKey::Help;
    case VK_ESCAPE:
        return DesktopKey::Close;
    case VK_RETURN:
        return DesktopKey::Generate;
    case VK_UP:
    case VK_PRIOR:
        return DesktopKey::StepUp;
    case VK_DOWN:
    case VK_NEXT:
        return DesktopKey::StepDown;
    default:
        return std::nullopt;
    }
}

void MainWindow::Invalidate(RECT area) {
    ::InvalidateRect(m_window, &area, FALSE);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowOwner<MainWindow>(window, message, lParam);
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
    case WM_KEYDOWN: {
        const std::optional<DesktopKey> key = KeyOf(wParam);
        if (key && m_commands.Key) {
            m_commands.Key(*key);
            return 0;
        }
        return ::DefWindowProcW(m_window, message, wParam, lParam);
    }
    case WM_HELP:
        return TRUE; // F1 is taken as a key above
    case WM_LBUTTONUP: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (m_statusVisible && ::PtInRect(&kStatusBounds, at) && m_commands.StatusClicked) {
            m_commands.StatusClicked();
        }
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && m_statusVisible && !m_statusToolTip.empty()) {
            POINT at;
            ::GetCursorPos(&at);
            ::ScreenToClient(m_window, &at);
            if (::PtInRect(&kStatusBounds, at)) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        return ::DefWindowProcW(m_window, message, wParam, lParam);
    case WM_EXITSIZEMOVE: {
        // The end of a drag by the picture.
        RECT placed;
        ::GetWindowRect(m_window, &placed);
        // A click on the picture that did not move it is no drag.
        if ((placed.left != m_placedAt.x || placed.top != m_placedAt.y) && m_commands.Dragged) {
            m_placedAt = POINT{placed.left, placed.top};
            m_commands.Dragged(placed.left, placed.top);
        }
        return 0;
    }
    default:
        return ::DefWindowProcW(m_window, message, wParam, lParam);
    }
}

// The window has no title bar: a drag anywhere on the picture moves it. The value boxes are boxes,
// not picture, and a press on them does nothing; the status line is the way to the map.
LRESULT MainWindow::HitTest(LPARAM lParam) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_window, &at);
    if (m_statusVisible && ::PtInRect(&kStatusBounds, at)) {
        return HTCLIENT;
    }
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
    if (m_focusedRow >= 0 && m_focusedRow < static_cast<int>(m_rows.size())) {
        const RECT frame = FocusBounds(m_focusedRow);
        HBRUSH yellow = ::CreateSolidBrush(kYellow);
        ::FrameRect(target, &frame, yellow);
        ::DeleteObject(yellow);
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
