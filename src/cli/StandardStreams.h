#pragma once

namespace tiefensang {

// Opens the null device on each of descriptors 0, 1 and 2 that is closed at start. Otherwise the
// first files that the run opens would get those numbers, and the program's own output and error
// lines would land inside the game's files.
void OpenClosedStandardStreams();

} // namespace tiefensang
