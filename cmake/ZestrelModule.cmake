# zestrel_module(<name> [<folder>...]): the folder's sources, headers and forms
# as the static library zl_<name>, linking the libraries of the folders named
# after it, each one that lies below it and that it uses. Headers are included
# as "<folder>/<file>.h".
function(zestrel_module name)
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(zl_${name} STATIC ${srcs})
  target_include_directories(zl_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zl_${name} PUBLIC Qt6::Widgets Qt6::PrintSupport SQLite::SQLite3)
  foreach(below ${ARGN})
    target_link_libraries(zl_${name} PUBLIC zl_${below})
  endforeach()
  target_compile_definitions(zl_${name} PUBLIC QT_NO_KEYWORDS_UNUSED)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(zl_${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# zestrel_tests(<folder> [LIBRARIES <target>...]): one GoogleTest executable for
# tests/<folder>. It links only that folder's library (and through it the ones
# below), or the LIBRARIES given; a folder with neither links them all. Tests
# below the data layer get the bare test main without the program folder set-up.
function(zestrel_tests name)
  cmake_parse_arguments(ZT "" "" "LIBRARIES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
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
