# zestrel_module(<name>): the folder's sources, headers and forms as the static
# library zl_<name>. Headers are included as "<folder>/<file>.h".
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
  target_compile_definitions(zl_${name} PUBLIC QT_NO_KEYWORDS_UNUSED)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(zl_${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# zestrel_tests(<folder>): one GoogleTest executable for tests/<folder>.
function(zestrel_tests name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(tests_${name} ${srcs})
  set_target_properties(tests_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(tests_${name} PRIVATE zl_testsupport ${ZL_ALL_MODULES} GTest::gtest GTest::gmock)
  gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
