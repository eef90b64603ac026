# rfid_add_test(<name> SOURCES <files...> LIBS <targets...> LABELS <labels...> [SERIAL])
#   One GoogleTest program, its cases discovered into CTest with the given labels.
#   Labels: unit, integration (pseudo-terminal and simulated board), gui (offscreen Qt),
#   e2e (whole program under a virtual display), threads (also run under ThreadSanitizer).
#   SERIAL: cases that measure time run alone, so a busy machine does not skew them.
function(rfid_add_test name)
  cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  # Labels are set by a script of our own that CTest runs after discovery: a label list
  # does not survive gtest_discover_tests' PROPERTIES (its ';' splits it).
  set(label_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${label_script}"
    "foreach(test IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${T_LABELS}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_script}")
endfunction()
