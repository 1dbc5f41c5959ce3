# Assembles the pages and fills the payload folder.
#
# Coinwell is built first into the build tree (it is not a payload file of its
# own): Toolden carries it as Base64.

set(PAGES_SRC "${CMAKE_SOURCE_DIR}/pages")
set(PAGES_BUILT "${CMAKE_BINARY_DIR}/pages")
file(MAKE_DIRECTORY "${PAGES_BUILT}" "${PAYLOAD_DIR}")

function(pack_page name out_dir)
  set(out "${out_dir}/${name}.html")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND pagepack --src "${PAGES_SRC}" --built "${PAGES_BUILT}"
            --depfile "${PAGES_BUILT}/${name}.d"
            "${PAGES_SRC}/${name}/${name}.html" "${out}"
    DEPENDS pagepack "${PAGES_SRC}/${name}/${name}.html" ${ARGN}
    DEPFILE "${PAGES_BUILT}/${name}.d"
    COMMENT "Assembling ${name}.html"
    VERBATIM)
  set(${name}_PAGE "${out}" PARENT_SCOPE)
endfunction()

pack_page(coinwell "${PAGES_BUILT}")
# Toolden reads the built Coinwell from the build tree under the same name.
pack_page(toolden "${PAYLOAD_DIR}" "${PAGES_BUILT}/coinwell.html")
pack_page(skillwick "${PAYLOAD_DIR}")
pack_page(tobbin "${PAYLOAD_DIR}")

set(ICONS_DIR "${CMAKE_BINARY_DIR}/icons")
set(SETUP_ICON "${ICONS_DIR}/setup.ico")
set(payload_icons "${PAYLOAD_DIR}/toolden5.ico" "${PAYLOAD_DIR}/skillwick5.ico" "${PAYLOAD_DIR}/tobbin.ico")
add_custom_command(
  OUTPUT "${SETUP_ICON}" ${payload_icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ICONS_DIR}"
  COMMAND icondraw "${ICONS_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy "${ICONS_DIR}/toolden5.ico" "${ICONS_DIR}/skillwick5.ico"
          "${ICONS_DIR}/tobbin.ico" "${PAYLOAD_DIR}"
  DEPENDS icondraw
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(icons DEPENDS "${SETUP_ICON}" ${payload_icons})

set(INBOX_FILE "${PAYLOAD_DIR}/tobbin-inbox.js")
add_custom_command(
  OUTPUT "${INBOX_FILE}"
  COMMAND ${CMAKE_COMMAND} -DOUT=${INBOX_FILE} -P "${CMAKE_SOURCE_DIR}/cmake/write-inbox.cmake"
  DEPENDS "${CMAKE_SOURCE_DIR}/cmake/write-inbox.cmake"
  VERBATIM)

set(PAYLOAD_FILES ${toolden_PAGE} ${skillwick_PAGE} ${tobbin_PAGE} ${payload_icons} ${INBOX_FILE})
add_custom_target(payload ALL DEPENDS ${PAYLOAD_FILES} ${coinwell_PAGE} icons)
