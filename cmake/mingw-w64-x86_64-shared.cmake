# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, which std::thread needs), linking the C++ runtime as DLLs: the Qt
# built for Windows uses libstdc++-6.dll, and a program that linked its own
# copy statically would hand strings and exceptions across two runtimes.
# scripts/qt-windows.sh builds Qt with it and keeps a copy beside that Qt,
# whose own toolchain file loads it for every program built against it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC 12 warns of overlapping copies inside std::string's own inline code at
# -O2 (GCC bugs 105329 and 105651): noise, not a fault of this code.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
