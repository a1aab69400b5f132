# Warnings for our own code; errors too, so that a warning cannot land. The fuzzing build uses clang,
# which lacks gcc's -Wshadow=local and takes the reader's "xyz" + i for a mistaken append.
add_library(roostel_warnings INTERFACE)
target_compile_options(roostel_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:Clang>:-Wno-string-plus-int> -Werror)
