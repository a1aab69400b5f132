# Sources are globbed so that a new class (or a new game folder) is one new file pair and nothing else.

# roostel_layer(NAME [EXCLUDE subfolder...] DEPENDS lib...): one static library from every .cpp below
# the current folder, except those in the excluded subfolders (libraries of their own).
function(roostel_glob_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARGN)
    list(FILTER found EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The .cpp files below each of the folders (relative to `root`) that exist.
function(roostel_glob_folders out root)
  set(found)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE in_folder CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
    list(APPEND found ${in_folder})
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

# roostel_game(NAME FOLDERS folder... DEPENDS lib...): one static library from every .cpp below the
# given top-level folders.
function(roostel_game name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
  roostel_glob_folders(sources ${CMAKE_SOURCE_DIR} ${ARG_FOLDERS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE roostel_warnings)
endfunction()

# roostel_tests(NAME [EXCLUDE subfolder...] DEPENDS lib...): one GoogleTest program from every .cpp
# below the current folder, except those in the excluded subfolders.
# With FOLDERS, from every .cpp below those subfolders instead.
function(roostel_tests name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;FOLDERS;DEPENDS" ${ARGN})
  if(ARG_FOLDERS)
    roostel_glob_folders(sources ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_FOLDERS})
  else()
    roostel_glob_sources(sources ${ARG_EXCLUDE})
  endif()
  if(NOT sources)
    return()
  endif()
  # Each program keeps the game's folders in a temporary folder of its own.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/process/ProcessFolders.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} roostel_test_support GTest::gtest GTest::gmock GTest::gtest_main roostel_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  # The whole program once as one process as well: state one test leaves behind fails another here.
  add_test(NAME ${name}.AsOneProcess COMMAND ${name})
  set_tests_properties(${name}.AsOneProcess PROPERTIES TIMEOUT 1200)
endfunction()
