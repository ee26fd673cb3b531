#pragma once

#include <string>
#include <string_view>

namespace tiefensang {

// A mission's FileName is joined to a directory as it stands, so it must not lead out of that
// directory nor hold a character that Windows refuses in a file name: no "/" or "\", not "." or
// "..", none of :*?"<>| and no control character. The empty name is left to each writer.
bool IsValidFileName(std::string_view fileName);

// The error text for a FileName that IsValidFileName refuses.
std::string InvalidFileNameMessage(std::string_view fileName);

// The text shown for a path in a message: the full path, in the system's own form.
std::string FullPathText(const std::string& utf8Path);

} // namespace tiefensang
