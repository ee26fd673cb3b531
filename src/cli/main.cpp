#include "cli/Run.h"
#include "cli/StandardStreams.h"
#include "cli/Utf8Arguments.h"

#include <iostream>

int main(int argc, char** argv) {
    tiefensang::OpenClosedStandardStreams();
    return tiefensang::Run(tiefensang::Utf8Arguments(argc, argv), std::cout, std::cerr,
                           tiefensang::DesktopSettingsPlacesOfThisProgram());
}
