#include "Run.h"
#include "Utf8Arguments.h"

#include <iostream>

int main(int argc, char** argv) {
    return tiefensang::Run(tiefensang::Utf8Arguments(argc, argv), std::cout, std::cerr);
}
