#pragma once

#include <string>
#include <vector>

namespace tiefensang {

// The program's arguments after its name, in UTF-8 as the core expects them. On Windows, argv holds
// the ANSI code page, which cannot hold every file name, so the arguments are taken from the wide
// command line instead; elsewhere argv is used as it stands.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

} // namespace tiefensang
