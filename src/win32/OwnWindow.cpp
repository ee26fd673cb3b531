#include "win32/OwnWindow.h"

#include "win32/Resources.h"
#include "win32/WideText.h"
#include "win32/WindowCreation.h"

namespace tiefensang::win32 {

namespace {

void RegisterOnce(const wchar_t* name, const wchar_t* cursor, HBRUSH background, bool programIcon,
                  WNDPROC procedure) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (::GetClassInfoExW(instance, name, &windowClass) != FALSE) {
        return;
    }
    // No CS_DBLCLKS: the second click of a double click then arrives as a click of its own.
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, cursor);
    windowClass.hbrBackground = background;
    if (programIcon) {
        windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
        windowClass.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM),
                                                              IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                              ::GetSystemMetrics(SM_CYSMICON), 0));
    }
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
}

} // namespace

OwnWindow::~OwnWindow() {
    if (m_window != nullptr && ::IsWindow(m_window)) {
        // The messages of the destruction find no owner any more.
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        ::DestroyWindow(m_window);
    }
}

void OwnWindow::Create(const WindowClass& windowClass, DWORD exStyle, const wchar_t* title, DWORD style,
                       RECT bounds, HWND parent) {
    RegisterOnce(windowClass.Name, windowClass.Cursor, windowClass.Background, windowClass.ProgramIcon,
                 &OwnWindow::Procedure);
    HWND created = ::CreateWindowExW(exStyle, windowClass.Name, title, style, bounds.left, bounds.top,
                                     bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                                     ::GetModuleHandleW(nullptr), this);
    m_window = CreatedOrThrow(created, Narrow(windowClass.Name).c_str());
}

LRESULT OwnWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::DefWindowProcW(m_window, message, wParam, lParam);
}

// The window keeps its owner from WM_NCCREATE on; the messages before CreateWindowExW has returned
// get the default handling, as the owner's members are not all set yet.
LRESULT CALLBACK OwnWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): WM_NCCREATE's lParam is the creation's record
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the window keeps its owner in its window data
    auto* owner = reinterpret_cast<OwnWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner == nullptr || owner->m_window == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return owner->HandleMessage(message, wParam, lParam);
}

} // namespace tiefensang::win32
