# Warnings for our own code; errors too, so that a warning cannot land.
add_library(roostel_warnings INTERFACE)
target_compile_options(roostel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers -Werror)
