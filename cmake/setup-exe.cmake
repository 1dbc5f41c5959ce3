# Setup.exe: embeds the payload folder into a generated source (native payloadembed), then
# builds the setup/ folder a second time with the mingw-w64 toolchain and copies the result
# to ${CMAKE_BINARY_DIR}/Setup.exe.
#
# Inputs: PAYLOAD_DIR (the page build's payload folder, target `payload`), SETUP_ICON (the
# .ico of icon group 1, target `icons` when the top level draws it), and optionally
# SETUP_PAYLOAD_DIR to carry another folder instead (a small fixture, say).
include(ExternalProject)

find_program(SETUP_MINGW_CXX NAMES x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-g++ x86_64-w64-mingw32-g++-posix)
if(NOT SETUP_MINGW_CXX)
  message(WARNING "mingw-w64 (x86_64-w64-mingw32-g++) not found: Setup.exe is not built")
  return()
endif()
if(NOT SETUP_ICON)
  message(WARNING "SETUP_ICON is not set: Setup.exe is not built")
  return()
endif()

set(SETUP_PAYLOAD_DIR "" CACHE PATH "Folder that Setup.exe carries (empty: PAYLOAD_DIR)")
if(SETUP_PAYLOAD_DIR)
  set(_setup_payload_dir "${SETUP_PAYLOAD_DIR}")
elseif(PAYLOAD_DIR)
  set(_setup_payload_dir "${PAYLOAD_DIR}")
else()
  set(_setup_payload_dir "${CMAKE_SOURCE_DIR}/payload")
endif()
get_filename_component(_setup_payload_dir "${_setup_payload_dir}" ABSOLUTE)

# Runs on every build; payloadembed leaves the source untouched when nothing changed, so the
# mingw build then has nothing to recompile.
set(_setup_payload_source "${CMAKE_BINARY_DIR}/setup-payload/payload_data.cpp")
add_custom_target(setup_payload_source
  COMMAND payloadembed "${_setup_payload_dir}" "${_setup_payload_source}"
  BYPRODUCTS "${_setup_payload_source}"
  COMMENT "Embedding ${_setup_payload_dir}"
  VERBATIM)
add_dependencies(setup_payload_source payloadembed)
if(TARGET payload AND NOT SETUP_PAYLOAD_DIR)
  add_dependencies(setup_payload_source payload)
endif()

set(_setup_exe_depends setup_payload_source)
if(TARGET icons)
  list(APPEND _setup_exe_depends icons)
endif()

get_filename_component(_setup_repo "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
ExternalProject_Add(setup_exe
  SOURCE_DIR "${_setup_repo}/setup"
  BINARY_DIR "${CMAKE_BINARY_DIR}/setup-exe"
  CMAKE_CACHE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE:FILEPATH=${_setup_repo}/cmake/mingw-w64.cmake"
    "-DCMAKE_BUILD_TYPE:STRING=MinSizeRel"
    "-DSETUP_PAYLOAD_SOURCE:FILEPATH=${_setup_payload_source}"
    "-DSETUP_ICON:FILEPATH=${SETUP_ICON}"
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND "${CMAKE_COMMAND}" -E copy_if_different <BINARY_DIR>/Setup.exe "${CMAKE_BINARY_DIR}/Setup.exe"
  BUILD_BYPRODUCTS "${CMAKE_BINARY_DIR}/Setup.exe"
  DEPENDS ${_setup_exe_depends})

# The finished executable, read back by outside tools: resources, imports, size.
find_program(SETUP_WRESTOOL wrestool)
find_program(SETUP_ICOTOOL icotool)
find_program(SETUP_OBJDUMP NAMES x86_64-w64-mingw32-objdump)
if(SETUP_WRESTOOL AND SETUP_ICOTOOL AND SETUP_OBJDUMP)
  add_test(NAME setup_exe_resources
    COMMAND bash "${_setup_repo}/tests/setup/check_setup_exe.sh" "${CMAKE_BINARY_DIR}/Setup.exe"
            "${_setup_repo}/setup/resources/setup.manifest" "${_setup_payload_dir}" "${SETUP_OBJDUMP}")
endif()
