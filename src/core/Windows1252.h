#pragma once

#include <string>
#include <string_view>

namespace tiefensang {

// UTF-8 to Windows-1252, one byte per character. A character that Windows-1252 cannot hold, and
// every byte of malformed UTF-8, becomes "?".
std::string Utf8ToWindows1252(std::string_view utf8);
// The same, appended to out.
void AppendUtf8AsWindows1252(std::string& out, std::string_view utf8);
// The same, into room for utf8.size() bytes at out (never more are needed); returns their end.
char* EncodeUtf8AsWindows1252(std::string_view utf8, char* out);

// Windows-1252 to UTF-8. The five bytes that Windows-1252 leaves undefined become the control
// characters of the same number, as Windows reads them, so that they survive a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

} // namespace tiefensang
