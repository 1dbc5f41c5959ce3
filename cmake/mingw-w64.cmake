# Toolchain: 64-bit Windows with Debian's mingw-w64. The win32 thread model needs no
# winpthread, which keeps the static executable small.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
find_program(_mingw_cxx NAMES ${_mingw}-g++-win32 ${_mingw}-g++ ${_mingw}-g++-posix REQUIRED)
find_program(_mingw_cc NAMES ${_mingw}-gcc-win32 ${_mingw}-gcc ${_mingw}-gcc-posix REQUIRED)
find_program(_mingw_windres NAMES ${_mingw}-windres REQUIRED)
set(CMAKE_CXX_COMPILER ${_mingw_cxx})
set(CMAKE_C_COMPILER ${_mingw_cc})
set(CMAKE_RC_COMPILER ${_mingw_windres})

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
