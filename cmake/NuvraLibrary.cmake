# nuvra_include_root(<variable> <folder>): sets <variable> to the include root
# that holds just <folder>, whose headers it makes reachable as
# "<folder name>/<file>.h".
function(nuvra_include_root variable folder)
  get_filename_component(name ${folder} NAME)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  set(${variable} ${root} PARENT_SCOPE)
endfunction()

# nuvra_library(<target> [HEADERS] DEPS <targets...> [PRIVATE_DEPS <targets...>]
#               [EXCLUDE <file names...>])
#
# Builds every .cpp of the current folder but the ones excluded into a static
# library. Its headers are reachable as "<folder>/<file>.h" only by targets
# that link it: the include root handed out holds just this folder, so a
# library that includes a header of one it does not depend on fails to compile.
# With HEADERS the folder's headers are the whole library (its .cpp files, if
# any, are programs of their own): an interface library hands out the root.
function(nuvra_library target)
  cmake_parse_arguments(ARG "HEADERS" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  nuvra_include_root(root ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_HEADERS)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(name ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# nuvra_tests(<name> <folder> DEPS <targets...>): one gtest binary per tested folder.
function(nuvra_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  nuvra_test_catalogues(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "NUVRA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# nuvra_test_catalogues(<target>): the test program reads the catalogues the
# build compiles (testlib/translated.h).
function(nuvra_test_catalogues target)
  target_compile_definitions(${target} PRIVATE NUVRA_LOCALE_DIR="${CMAKE_BINARY_DIR}/locale")
  add_dependencies(${target} catalogues)
endfunction()

# nuvra_source_language_tests(): the tests added so far in the current folder
# run the programs with their interface in its source language, whatever the
# locale of whoever runs them; a test of another language sets its own.
function(nuvra_source_language_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                 LANGUAGE=unset: LC_ALL=set:C.UTF-8)
  endif()
endfunction()
