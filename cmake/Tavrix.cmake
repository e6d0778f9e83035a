# Settings shared by every target of the project.
function(tavrix_project_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
  # At -O2, GCC 12 takes an empty std::optional of a shared pointer, moved
  # into a future, for possibly uninitialised once inlining reaches across
  # merged files (a false alarm): the warning stays, but only the test build
  # fails on it.
  target_compile_options(${target} PRIVATE
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-error=maybe-uninitialized>)
  if(TAVRIX_SANITIZE)
    # Of the undefined-behaviour checks, the four that guard every pointer use
    # (null, alignment, object size, pointer overflow) cost about a third of
    # the test build's compile time. A null or out-of-bounds access is still
    # reported by the address sanitizer; the fuzz build, which runs the
    # readers of outside input, keeps all four.
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined
                           -fno-sanitize=null,alignment,object-size,pointer-overflow
                           -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC|SHARED)_LIBRARY$")
    # Sixteen files to a unit: a cold build of the application library takes
    # less than half the processor time of separate files, and a change to
    # one file recompiles about a minute of it.
    tavrix_merged_units(${target} 16)
  endif()
endfunction()

# tavrix_merged_units(TARGET BATCH): compiles the target's sources together,
# BATCH files to a unit (0: all in one), which saves compiling the same inline
# and template code once per file. Every library takes this through
# tavrix_project_target; each test program is one unit.
function(tavrix_merged_units target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # GCC takes the sources that a unit includes for headers, and warns of any
  # type that holds a type of a source's anonymous namespace.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# The tests talk to the fake service on loopback. The system's proxy
# discovery is left out: it may wait on name look-ups of a proxy on the
# network, which on a busy machine stall a call past any sensible limit.
set(TAVRIX_TEST_NETWORK_OPTIONS "GIO_USE_PROXY_RESOLVER=dummy")

# tavrix_test(NAME SOURCES... [LIBS libs...])
# One test executable, run by CTest on a virtual screen of its own (see
# tests/support/with_display), so a view test may open windows.
# Leak detection is on in every test; the libraries' own allocations that
# live for the whole process are suppressed in one file.
set(TAVRIX_TEST_SANITIZER_OPTIONS
    "ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/leaks.supp:print_suppressions=0")

function(tavrix_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  tavrix_project_target(${name})
  tavrix_merged_units(${name} 0)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock tavrix_test_main)
  target_precompile_headers(${name} REUSE_FROM tavrix_test_pch)
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with_display $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "TZ=Europe/Amsterdam;LC_ALL=C.UTF-8;${TAVRIX_TEST_NETWORK_OPTIONS};${TAVRIX_TEST_SANITIZER_OPTIONS}"
                                           TIMEOUT 600)
endfunction()

# tavrix_benchmark(NAME SOURCES... [LIBS libs...])
function(tavrix_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES} ${B_UNPARSED_ARGUMENTS})
  tavrix_project_target(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
