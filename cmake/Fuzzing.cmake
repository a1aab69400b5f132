# ROOSTEL_FUZZ=ON (clang) builds everything with libFuzzer's coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets (tests/fuzz) as libFuzzer programs.
option(ROOSTEL_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)
if(ROOSTEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ROOSTEL_FUZZ needs clang (the fuzz preset chooses it)")
  endif()
  string(APPEND CMAKE_CXX_FLAGS " -fsanitize=fuzzer-no-link,address,undefined")
endif()
