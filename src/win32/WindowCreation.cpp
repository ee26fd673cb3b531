/*
 * Turns a failed window creation into an exception and its error code into text. CreatedOrThrow
 * throws with the code; the exception's own text is English for the debug output, while
 * WindowNotCreatedMessage builds the translated one for the user from the same code.
 */
#include "win32/WindowCreation.h"

#include "app/TextCatalogue.h"
#include "win32/WideText.h"

namespace tiefensang::win32 {

namespace {

// For example, error 5 on an English system gives "(error 5: Access is denied.)"; without a system
// text only the number stands in the brackets.
std::string Described(const std::string& window, DWORD error) {
    std::string text = "Windows did not create " + window + " (error " + std::to_string(error);
    const std::string reason = SystemErrorText(error);
    if (!reason.empty()) {
        text += ": " + reason;
    }
    return text + ")";
}

} // namespace

WindowNotCreated::WindowNotCreated(const std::string& window, DWORD error)
    : std::runtime_error(Described(window, error)), m_error(error) {}

HWND CreatedOrThrow(HWND window, const char* name) {
    if (window == nullptr) {
        throw WindowNotCreated(name, ::GetLastError());
    }
    return window;
}

std::string SystemErrorText(DWORD error) {
    if (error == 0) {
        return {}; // "The operation completed successfully" would not explain a failure
    }
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer, hence the cast, and
    // LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as no
    // arguments are passed.
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    if (buffer != nullptr) {
        ::LocalFree(buffer);
    }
    // System texts end in a line break, which would split the sentence they are put into.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    return Narrow(text);
}

std::string WindowNotCreatedMessage(const WindowNotCreated& failure) {
    std::string message = Tr(Catalogued("Tiefensang could not open its windows and ends without changing "
                                        "anything. Please start it again."));
    const std::string reason = SystemErrorText(failure.Error());
    if (!reason.empty()) {
        message += "\r\n\r\n" + Filled(Tr(Catalogued("Windows gives as the reason: %1")), {reason});
    }
    return message;
}

} // namespace tiefensang::win32
