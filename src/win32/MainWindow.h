#pragma once

#include "app/DesktopSession.h"
#include "win32/Artwork.h"
#include "win32/PictureButton.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace tiefensang::win32 {

// What the main window forwards: the five commands and the arrows of the choice panel.
struct MainWindowCommands {
    std::function<void()> Help;
    std::function<void()> Options;
    std::function<void()> Defaults;
    std::function<void()> Generate;
    std::function<void()> Close;
    std::function<void(int option, bool up)> Step;
    // A key of the window (DesktopKey names them), a click on the status line, and where the user
    // dragged the window to.
    std::function<void(DesktopKey)> Key;
    std::function<void()> StatusClicked;
    std::function<void(int left, int top)> Dragged;
};

// The main window: a borderless fixed 622 x 438 picture window with one row per option (name, value
// box, up and down arrow), five picture buttons and the status line. It shows what it is told and
// forwards every click; it decides nothing.
class MainWindow {
public:
    static constexpr int kWidth = 622;
    static constexpr int kHeight = 438;

    explicit MainWindow(MainWindowCommands commands);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return m_window; }

    // One row per option name, from the top of the panel down, each with its tooltip.
    void SetOptions(const std::vector<std::string>& names, const std::vector<std::string>& toolTips);
    void SetValue(int option, const std::string& value);
    // The row that has the focus, drawn with a frame round it.
    void SetFocusedRow(int option);
    // Shows the status line with the text; it stays visible from then on.
    void ShowStatus(const std::string& text);
    void SetStatusToolTip(const std::string& text);
    void SetGenerateVisible(bool visible);
    // Lets the window repaint what has changed, in the middle of a long piece of work.
    void PaintNow();

    // At the place the user dragged it to on an earlier run while that lies on a screen; centred
    // otherwise.
    void ShowAt(const std::optional<WindowPosition>& position);
    void Hide();
    bool Visible() const;

private:
    struct Row {
        std::wstring Label;
        std::wstring Value;
        std::unique_ptr<PictureButton> Up;
        std::unique_ptr<PictureButton> Down;
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateButtons();
    void Paint();
    void PaintInto(HDC target);
    LRESULT HitTest(LPARAM lParam);
    static RECT ValueBoxBounds(int option);
    static RECT FocusBounds(int option);
    void Invalidate(RECT area);
    void CreateToolTips();
    void AddToolTip(HWND owner, UINT_PTR id, RECT area, bool wholeWindow, const std::wstring& text);
    std::optional<DesktopKey> KeyOf(WPARAM key) const;

    MainWindowCommands m_commands;
    HWND m_window = nullptr;
    HFONT m_rowFont = nullptr;
    HFONT m_statusFont = nullptr;
    Picture m_background;
    std::array<Picture, 5> m_buttonPictures;
    Picture m_arrowUp;
    Picture m_arrowDown;
    std::vector<std::unique_ptr<PictureButton>> m_buttons;
    PictureButton* m_generate = nullptr;
    std::vector<Row> m_rows;
    bool m_statusVisible = false;
    std::wstring m_status;
    std::wstring m_statusToolTip;
    int m_focusedRow = -1;
    POINT m_placedAt{0, 0};
    HWND m_toolTips = nullptr;
    // The texts the tooltip control points at live as long as it does.
    std::vector<std::wstring> m_toolTipTexts;
};

} // namespace tiefensang::win32
