/*
 * Sets up COM and the common controls, runs the program's message loop and turns its end into the
 * exit code. When a window cannot be created, the exception ends up here and is shown in a message
 * box, which needs none of the program's own windows.
 */
#include "app/TextCatalogue.h"
#include "win32/DesktopProgram.h"
#include "win32/ProgramPlaces.h"
#include "win32/WideText.h"
#include "win32/WindowCreation.h"

#include <commctrl.h>
#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // WIC decodes the artwork; the shell opens documents through COM as well.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);

    int exitCode = 0;
    try {
        // Lives inside the try block, so it is destroyed before CoUninitialize, also after an
        // exception.
        tiefensang::win32::DesktopProgram program(tiefensang::win32::ProgramPlaces::OfThisProgram());
        if (program.Start()) {
            program.ShowMainWindow();
            MSG message;
            BOOL got;
            // WM_QUIT gives 0 and its wParam becomes the exit code; an error gives -1, which would
            // pass as a message in a plain test for non-zero.
            while ((got = ::GetMessageW(&message, nullptr, 0, 0)) != 0 && got != -1) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
            exitCode = got == 0 ? static_cast<int>(message.wParam) : 1;
        }
    } catch (const tiefensang::win32::WindowNotCreated& failure) {
        // The windows are made before anything is written: nothing was changed yet.
        ::OutputDebugStringA(failure.what());
        using tiefensang::win32::Widen;
        ::MessageBoxW(nullptr, Widen(tiefensang::win32::WindowNotCreatedMessage(failure)).c_str(),
                      Widen(tiefensang::Tr(tiefensang::Catalogued("Error"))).c_str(),
                      MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
        exitCode = 1;
    }
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return exitCode;
}
