# roostel_layer(NAME [EXCLUDE subfolder...] DEPENDS lib...): one static library from every .cpp below
# the current folder, except those in the excluded subfolders (libraries of their own).
# Sources are globbed so that a new class is one new file pair and nothing else.
function(roostel_glob_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARGN)
    list(FILTER found EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(roostel_layer name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPENDS" ${ARGN})
  roostel_glob_sources(sources ${ARG_EXCLUDE})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE roostel_warnings)
endfunction()

# roostel_tests(NAME [EXCLUDE subfolder...] DEPENDS lib...): one GoogleTest program from every .cpp
# below the current folder, except those in the excluded subfolders.
function(roostel_tests name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPENDS" ${ARGN})
  roostel_glob_sources(sources ${ARG_EXCLUDE})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} roostel_test_support GTest::gtest GTest::gmock GTest::gtest_main roostel_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
