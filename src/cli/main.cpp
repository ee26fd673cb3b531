#include "Run.h"

#include <iostream>

int main(int argc, char** argv) {
    return tiefensang::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
