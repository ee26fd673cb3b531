# Installs the build into a scratch prefix and checks that every file lands where it is looked for.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(programs bin/tiefensang)
if(CLI)
  list(APPEND programs bin/tiefensang-cli)
endif()
foreach(expected
    ${programs}
    share/tiefensang/Help.htm
    share/tiefensang/Hilfe.htm
    share/applications/tiefensang.desktop
    share/icons/hicolor/scalable/apps/tiefensang.svg)
  if(NOT EXISTS ${PREFIX}/${expected})
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/tiefensang.desktop entry)
if(NOT entry MATCHES "\nExec=tiefensang\n" OR NOT entry MATCHES "\nIcon=tiefensang\n")
  message(FATAL_ERROR "the desktop entry does not start the program with its icon")
endif()
file(REMOVE_RECURSE ${PREFIX})
