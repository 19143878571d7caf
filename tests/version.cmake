# Every program answers --version with its name and the project's version, before and
# without a display (DISPLAY empty and the X platform asked for: a program that
# started its toolkit first would fail here).
foreach(program dravik dravik-hall dravik-server dravik-rules)
  add_test(NAME version.${program} COMMAND $<TARGET_FILE:${program}> --version)
  set_tests_properties(version.${program} PROPERTIES
    PASS_REGULAR_EXPRESSION "^${program} ${PROJECT_VERSION}\n$"
    ENVIRONMENT "DISPLAY=;QT_QPA_PLATFORM=xcb")
endforeach()
