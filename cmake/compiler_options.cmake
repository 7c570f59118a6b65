set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# No fast-math and no fused operations: the code tests for NaN, and results should not depend on the processor.
add_compile_options(-fno-exceptions -fno-math-errno -ffp-contract=off -ffunction-sections)
add_link_options(-Wl,--gc-sections)

add_compile_options(-Wall -Wextra -Wshadow -Wformat=2 -Wno-missing-field-initializers -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports overlaps and overflows inside std::string that cannot happen (GCC bug 105329).
    add_compile_options(-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(ZELVANOR_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # The instrumentation misleads this analysis; the release build still runs it.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()

if(ZELVANOR_BUILD_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
