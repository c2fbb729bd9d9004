# Precompiles the given headers for one target. GCC before 13 drops the standard library's own
# `#pragma GCC diagnostic` lines when they come from a precompiled header, and with them its silencing of
# the false alarms its string code raises at -O3 (char_traits.h); such a target does without those three
# warnings there.
function(runlogix_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()
