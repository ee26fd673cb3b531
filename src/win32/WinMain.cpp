#include "win32/DesktopProgram.h"
#include "win32/ProgramPlaces.h"

#include <commctrl.h>
#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // WIC decodes the artwork; the shell opens documents through COM as well.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);

    int exitCode = 0;
    {
        tiefensang::win32::DesktopProgram program(tiefensang::win32::ProgramPlaces::OfThisProgram());
        if (program.Start()) {
            program.ShowMainWindow();
            MSG message;
            BOOL got;
            while ((got = ::GetMessageW(&message, nullptr, 0, 0)) != 0 && got != -1) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
            exitCode = got == 0 ? static_cast<int>(message.wParam) : 1;
        }
    }
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return exitCode;
}
