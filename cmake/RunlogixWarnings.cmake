# Strict warnings for the project's own targets only (third-party headers are included as system headers).
add_library(runlogix_warnings INTERFACE)
target_compile_options(runlogix_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Werror)
