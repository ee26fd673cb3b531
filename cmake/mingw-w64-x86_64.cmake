# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix threads variant of the compiler is taken, because std::thread, std::mutex and GoogleTest
# need it; the win32 variant lacks them in GCC 12.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TIEFENSANG_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${TIEFENSANG_MINGW_TRIPLET}-gcc-posix ${TIEFENSANG_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TIEFENSANG_MINGW_TRIPLET}-g++-posix ${TIEFENSANG_MINGW_TRIPLET}-g++
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TIEFENSANG_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW-w64 tree (and from whatever the caller adds, e.g. a
# cross-built GoogleTest); programs such as cmake and ninja from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TIEFENSANG_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs that stand alone: the compiler's runtime (libstdc++, libgcc, winpthread) is linked in, so an
# .exe runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
