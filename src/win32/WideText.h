#pragma once

#include <string>
#include <string_view>

namespace tiefensang::win32 {

// The core's texts are UTF-8, Windows takes UTF-16: every text crosses here on its way to a Windows
// call and back. Ill-formed input becomes the replacement character rather than being dropped.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

} // namespace tiefensang::win32
