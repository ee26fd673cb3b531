#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tiefensang {

// The whole command line: args without the program name. One line per mission goes to out, every
// message to err. Returns the exit code: 0 when every mission was generated and written, 1 when a run
// stopped on a failure or a file was not written, 2 for arguments that cannot be used.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tiefensang
