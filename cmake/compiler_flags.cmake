# Flags for the project's own code (GoogleTest is added before this file).
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off)
if(WIN32)
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
endif()

if(WIN32)
  # Self-contained binaries: static C and C++ runtime, only system DLLs imported.
  add_link_options(-static -static-libgcc $<$<LINK_LANGUAGE:CXX>:-static-libstdc++>)
  # No link time in the headers: the same sources give the same bytes.
  add_link_options(-Wl,--no-insert-timestamp)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    # Scalar float in SSE registers, so results match the 64-bit builds bit for bit.
    add_compile_options(-msse2 -mfpmath=sse)
  endif()
endif()

set(ZEDO_SANITIZE "" CACHE STRING "Sanitizers for the native build (address,undefined or thread)")
if(ZEDO_SANITIZE)
  add_compile_options(-fsanitize=${ZEDO_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${ZEDO_SANITIZE})
endif()

option(ZEDO_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(ZEDO_FUZZ)
  # Coverage for everything the fuzzer reaches; the fuzzer target adds the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
