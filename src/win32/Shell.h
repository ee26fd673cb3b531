#pragma once

#include <string>
#include <windows.h>

namespace tiefensang::win32 {

// Opens a document (the help page) with the program the desktop registers for it. False when there
// is none or it could not be started: the shell is asked to wait for the start and to show no box of
// its own, and a handler that gives up within a few seconds counts as a failure.
bool OpenDocument(HWND owner, const std::string& utf8Path);

// Starts a program in its own directory, in a normal window. False when it could not be started.
bool StartProgram(HWND owner, const std::string& utf8Path);

} // namespace tiefensang::win32
