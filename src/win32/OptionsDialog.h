#pragma once

#include "win32/DirectoryTree.h"

#include <functional>
#include <memory>
#include <string>
#include <windows.h>

namespace tiefensang::win32 {

// What the options dialog forwards: edits of its two boxes, every change of the tree's directory, the
// German radio switch, and Close (its button, Enter, Esc or Alt+F4).
struct OptionsDialogEvents {
    std::function<void(const std::string&)> FileNameEdited;
    std::function<void(const std::string&)> TitleEdited;
    std::function<void(const std::string&)> DirectoryChanged;
    std::function<void(bool)> GermanRadioToggled;
    std::function<void(const std::string&)> SeedEdited;
    std::function<void()> CloseRequested;
};

// The options dialog: caption "Options" without close box, the file name and title boxes, the drive
// chooser and the directory tree, the German radio switch, and Close as its default and cancel button.
// Created once and hidden between openings, so its boxes and choosers keep their state.
class OptionsDialog {
public:
    OptionsDialog(HWND owner, OptionsDialogEvents events);
    ~OptionsDialog();
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    HWND Handle() const { return m_window; }
    bool Visible() const;

    std::string FileName() const;
    void SetFileName(const std::string& fileName);
    std::string Title() const;
    void SetTitle(const std::string& title);
    // The seed for the next Generate, as typed; empty: from the clock.
    std::string SeedText() const;
    void SetSeedText(const std::string& seedText);
    // The line under the tree: whether the selected folder holds the game.
    void SetGameFolderLine(const std::string& line);
    // The switch for the contact report in German.
    bool GermanRadio() const;
    void SetGermanRadio(bool on);
    // Moves the drive chooser and the tree to a directory; the tree reports it as DirectoryChanged.
    // False when there is no such directory, and then the choosers stay.
    bool MoveChoosersTo(const std::string& directory);

    // Shows the dialog modally, centred over the owner when that is shown and on the screen otherwise,
    // and returns when it is hidden again (Hide) or the program ends.
    void ShowModally();
    void Hide();

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void PlaceControls();
    void AddSeedToolTip();
    std::string BoxText(int id) const;
    void SetBoxText(int id, const std::string& text);

    HWND m_owner;
    OptionsDialogEvents m_events;
    HWND m_window = nullptr;
    std::unique_ptr<DirectoryTree> m_directories;
    bool m_open = false;
    bool m_settingText = false;
    HWND m_toolTips = nullptr;
    std::wstring m_seedToolTip;
};

} // namespace tiefensang::win32
