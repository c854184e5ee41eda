# zestrel_rules(<name> [USES <library>...] SOURCES <file>...): the folder's
# files named (sources and headers) as the static library zl_<name>, which
# links Qt Core, SQLite and the libraries of USES alone, each itself one of
# these. The rules a chef relies on and what they need live in such libraries,
# so a window's header in them does not compile and a call into a window
# library does not link (zl_rules_alone). The folder's zestrel_module leaves
# these files out and links the library. scripts/check-layers reads the lists.
function(zestrel_rules name)
  cmake_parse_arguments(ZR "" "" "USES;SOURCES" ${ARGN})
  if(ZR_UNPARSED_ARGUMENTS OR NOT ZR_SOURCES)
    message(FATAL_ERROR "zestrel_rules(${name}): USES <library>... SOURCES <file>...")
  endif()
  list(TRANSFORM ZR_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(zl_${name} STATIC ${ZR_SOURCES})
  target_include_directories(zl_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zl_${name} PUBLIC Qt6::Core SQLite::SQLite3)
  foreach(lib ${ZR_USES})
    target_link_libraries(zl_${name} PUBLIC zl_${lib})
  endforeach()
  zestrel_library_options(zl_${name})
  set_property(DIRECTORY APPEND PROPERTY ZL_RULE_SOURCES ${ZR_SOURCES})
  set_property(DIRECTORY APPEND PROPERTY ZL_RULE_LIBRARIES zl_${name})
  set_property(GLOBAL APPEND PROPERTY ZL_RULE_TARGETS zl_${name})
endfunction()

# zestrel_module(<name> [<folder>...]): the folder's sources, headers and forms
# as the static library zl_<name>, linking Qt Widgets, the folder's rule
# libraries (zestrel_rules, whose files it leaves out) and the libraries of
# the folders named after it, each one that lies below it and that it uses.
# Headers are included as "<folder>/<file>.h".
function(zestrel_module name)
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  get_property(rule_srcs DIRECTORY PROPERTY ZL_RULE_SOURCES)
  get_property(rule_libs DIRECTORY PROPERTY ZL_RULE_LIBRARIES)
  if(rule_srcs)
    list(REMOVE_ITEM srcs ${rule_srcs})
  endif()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(zl_${name} STATIC ${srcs})
  target_include_directories(zl_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zl_${name} PUBLIC ${rule_libs} Qt6::Widgets Qt6::PrintSupport SQLite::SQLite3)
  foreach(below ${ARGN})
    target_link_libraries(zl_${name} PUBLIC zl_${below})
  endforeach()
  zestrel_library_options(zl_${name})
endfunction()

function(zestrel_library_options target)
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS_UNUSED)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# zestrel_rule_tests(<library> <file>...): the tests of tests/<folder> named
# as the GoogleTest executable tests_<library>, linking that rule library, the
# test data folder and a test main without widgets: they call the rules
# without a window, and one that needs a window library does not build. The
# folder's zestrel_tests leaves them out.
function(zestrel_rule_tests lib)
  set(srcs ${ARGN})
  list(TRANSFORM srcs PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_executable(tests_${lib} ${srcs})
  set_target_properties(tests_${lib} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(tests_${lib} PRIVATE zl_coretestmain zl_datatestsupport zl_${lib} GTest::gtest GTest::gmock)
  gtest_discover_tests(tests_${lib} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  set_property(DIRECTORY APPEND PROPERTY ZL_RULE_TEST_SOURCES ${srcs})
endfunction()

# zestrel_tests(<folder> [LIBRARIES <target>...]): one GoogleTest executable for
# tests/<folder> (but its rule tests). It links only that folder's library (and
# through it the ones below), or the LIBRARIES given; a folder with neither
# links them all. Tests below the data layer get the bare test main without
# the program folder set-up.
function(zestrel_tests name)
  cmake_parse_arguments(ZT "" "" "LIBRARIES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  get_property(rule_tests DIRECTORY PROPERTY ZL_RULE_TEST_SOURCES)
  if(rule_tests)
    list(REMOVE_ITEM srcs ${rule_tests})
  endif()
  if(NOT srcs)
    return()
  endif()
  if(ZT_LIBRARIES)
    set(libs ${ZT_LIBRARIES})
  elseif(TARGET zl_${name})
    set(libs zl_${name})
  else()
    set(libs ${ZL_ALL_MODULES})
  endif()
  if(name STREQUAL "platform" OR name STREQUAL "hyperlink")
    set(support zl_testmain)
  else()
    set(support zl_testsupport)
  endif()
  add_executable(tests_${name} ${srcs})
  set_target_properties(tests_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(tests_${name} PRIVATE ${support} ${libs} GTest::gtest GTest::gmock)
  gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
