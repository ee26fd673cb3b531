#include "cli/Run.h"
#include "cli/StandardStreams.h"
#include "cli/Utf8Arguments.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // Output into a pipe whose reader has gone fails as on a full disk, with a message, instead of
    // ending the program without a word. Should the system refuse, the default stays: nothing to tell.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
#endif
    tiefensang::OpenClosedStandardStreams();
    return tiefensang::Run(tiefensang::Utf8Arguments(argc, argv), std::cout, std::cerr,
                           tiefensang::DesktopSettingsPlacesOfThisProgram());
}
