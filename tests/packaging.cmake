# The menu entries and the metainfo as the desktop's and the software centre's own
# checkers read them (the network is not asked: the screenshot's address is not
# fetched).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
foreach(entry org.dravik.Dravik org.dravik.Dravik.LocalTable)
  add_test(NAME packaging.desktop.${entry}
           COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/${entry}.desktop)
  # The checker prints what it finds and still succeeds on hints: nothing printed.
  set_tests_properties(packaging.desktop.${entry} PROPERTIES FAIL_REGULAR_EXPRESSION ".")
endforeach()
add_test(NAME packaging.metainfo
         COMMAND ${APPSTREAMCLI} validate --no-net --explain
                 ${CMAKE_BINARY_DIR}/packaging/org.dravik.Dravik.metainfo.xml)
