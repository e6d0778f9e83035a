# Settings shared by every target of the project.
function(tavrix_project_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
  # At -O2, GCC 12 takes an empty std::optional of a shared pointer, moved
  # into a future, for possibly uninitialised once inlining reaches across
  # merged files (a false alarm): the warning stays, but only the test build
  # fails on it.
  target_compile_options(${target} PRIVATE
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-error=maybe-uninitialized>)
  # The tests' own code: every target under tests/.
  get_target_property(source_dir ${target} SOURCE_DIR)
  string(FIND "${source_dir}/" "${PROJECT_SOURCE_DIR}/tests/" at)
  if(at EQUAL 0)
    set(tests_own TRUE)
  else()
    set(tests_own FALSE)
  endif()
  if(TAVRIX_SANITIZE)
    # Of the undefined-behaviour checks, the four that guard every pointer use
    # (null, alignment, object size, pointer overflow) cost about a third of
    # the test build's compile time. A null or out-of-bounds access is still
    # reported by the address sanitizer; the fuzz build, which runs the
    # readers of outside input, keeps all four.
    # A real converted to an integer that cannot hold it (float-cast-overflow,
    # which the undefined-behaviour group leaves out) is reported as well.
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow
                           -fno-sanitize=null,alignment,object-size,pointer-overflow
                           -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    # Every address check is a call into the sanitizer's library rather than
    # inline code: the same checks, in some 11 % less compile time of a unit,
    # and no slower tests. The check of returned stack frames runs only where
    # ASAN_OPTIONS turn on detect_stack_use_after_return, which neither the
    # sanitizer's defaults nor the tests' options do: its code in every
    # function with a local array is left out (some 7 % of a unit's compile
    # time). Whoever turns that check on drops the second parameter as well.
    target_compile_options(${target} PUBLIC
                           $<$<CXX_COMPILER_ID:GNU>:--param=asan-instrumentation-with-call-threshold=0>
                           $<$<CXX_COMPILER_ID:GNU>:--param=asan-use-after-return=0>)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
  endif()
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC|SHARED)_LIBRARY$" OR (tests_own AND type MATCHES "^(OBJECT_LIBRARY|EXECUTABLE)$"))
    # Sixteen files to a unit: a cold build of the application library takes
    # less than half the processor time of separate files, and a change to
    # one file recompiles about a minute of it. The demonstration programs
    # and their sections merge as well: the toolkit's demonstration, eight
    # files, compiles in 38 % less processor time as one unit. A benchmark
    # compiles file by file, as it is measured.
    tavrix_merged_units(${target} 16)
  endif()
endfunction()

# tavrix_merged_units(TARGET BATCH): compiles the target's sources together,
# BATCH files to a unit, which saves compiling the same inline and template
# code once per file. Every library takes this through tavrix_project_target,
# and every test program through tavrix_test_program. A second call only
# changes the target's BATCH.
#
# The units are written by the project rather than by CMake's own unity
# build, which names each source by its absolute path: a unit then differs
# between two clones, and a fresh clone could not compile it from the cache.
# Here a unit names its sources relative to itself. The units are written once
# every folder has added its sources (some add to a target defined elsewhere),
# and only when their text changes. A source marked SKIP_UNITY_BUILD_INCLUSION,
# or with compile settings of its own, compiles on its own.
function(tavrix_merged_units target batch)
  get_target_property(merged ${target} TAVRIX_UNIT_BATCH)
  set_property(TARGET ${target} PROPERTY TAVRIX_UNIT_BATCH ${batch})
  if(merged)
    return()
  endif()
  # A deferred call reads its arguments when it runs: the name goes in as text.
  cmake_language(EVAL CODE
                 "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL tavrix_write_merged_units [[${target}]])")
endfunction()

function(tavrix_write_merged_units target)
  get_target_property(batch ${target} TAVRIX_UNIT_BATCH)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(members "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR source MATCHES "^\\$<")
      continue()
    endif()
    # A relative name is one of the target's folder, or of its build folder
    # (a generated source); the properties are looked up by the full path,
    # as this runs in the top folder.
    set(path ${source})
    if(NOT IS_ABSOLUTE ${source})
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      if(NOT EXISTS ${path})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${binary_dir})
      endif()
    endif()
    # A source marked TAVRIX_LEFT_OUT (and HEADER_FILE_ONLY) is not compiled.
    get_source_file_property(left_out ${path} TARGET_DIRECTORY ${target} TAVRIX_LEFT_OUT)
    if(left_out)
      continue()
    endif()
    # A source with settings of its own compiles on its own, with them.
    set(alone FALSE)
    foreach(property IN ITEMS SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS
                              INCLUDE_DIRECTORIES)
      get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(alone TRUE)
      endif()
    endforeach()
    if(alone)
      continue()
    endif()
    list(APPEND members ${path})
  endforeach()
  list(REMOVE_DUPLICATES members)
  list(LENGTH members count)
  if(count LESS 2)
    return()
  endif()
  # GCC takes the sources that a unit includes for headers, and warns of any
  # type that holds a type of a source's anonymous namespace.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)

  set(folder ${binary_dir}/Unity)
  set(units "")
  set(index 0)
  set(start 0)
  while(start LESS count)
    math(EXPR stop "${start} + ${batch} - 1")
    if(stop GREATER_EQUAL count)
      math(EXPR stop "${count} - 1")
    endif()
    set(text "/* Generated by the build: the sources that compile as one unit. */\n")
    foreach(i RANGE ${start} ${stop})
      list(GET members ${i} path)
      file(RELATIVE_PATH relative ${folder} ${path})
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    set(unit ${folder}/${target}_${index}.cpp)
    set(old "")
    if(EXISTS ${unit})
      file(READ ${unit} old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${unit} "${text}")
    endif()
    list(APPEND units ${unit})
    math(EXPR index "${index} + 1")
    math(EXPR start "${stop} + 1")
  endwhile()
  set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${units})
endfunction()

# The tests talk to the fake service on loopback. The system's proxy
# discovery is left out: it may wait on name look-ups of a proxy on the
# network, which on a busy machine stall a call past any sensible limit.
set(TAVRIX_TEST_NETWORK_OPTIONS "GIO_USE_PROXY_RESOLVER=dummy")

# tavrix_test(NAME SOURCES... [LIBS libs...])
# A set of tests. The sets of one area of tests/ (engine, core, ui, ...) are
# compiled into one program, tests_AREA, thirty-two files to a unit: the code
# that they share is compiled once a unit rather than once a set. Test files
# are small and share most of their code, so larger units pay: measured cold,
# the test programs took 12.1 processor-minutes with units of 16 files, 11.2
# with 32 and 9.5 with 64, where a changed test file recompiles about a minute
# of processor time with 32 and two with 64. CTest runs each set under its own
# name, in a process of its own and on a virtual screen of its own (see
# tests/support/with_display and run_test_set), as if it were a program of its
# own. Leak detection is on in every test. It sees GLib's memory: GLib runs
# with plain malloc (no slices hiding objects).
#
# A set's leaks are checked first on the fast unwinder, which follows frame
# pointers: the project keeps them (tavrix_project_target), GLib, GTK and the
# other libraries do not, so that the stack of an allocation that a library
# makes for itself ends one frame into the library. Such a stack matches
# fewer suppressions, never more: a set that passes there passes with full
# stacks, and most do. A set whose run reports a leak and nothing else runs
# once more with every allocation's stack unwound in full
# (tests/support/with_leak_stacks), whose verdict stands: there
# tests/support/leaks.supp names the libraries' start-up and cache functions
# rather than whole libraries. Unwinding every allocation and every free in
# full took some six tenths of the suite's processor time. What the
# libraries allocate as they are loaded, before the program's own
# constructors, is not reported at all (tests/support/test_main.cpp). The
# first run's suppressions add fontconfig's module, whose own allocations,
# under its unnamed functions, come in every set that draws text: that run
# would not see a leak of a fontconfig object that the project makes itself
# (it makes one, a font set in engine/view/fonts.cpp, and frees it at once),
# which a run with full stacks reports.
#
# With full stacks, twelve frames are kept, where the deepest library
# function that an entry names lies ten frames from its allocation (measured
# over the whole suite without suppressions); twenty frames took a third more
# processor time. An entry that no longer lies within the twelve frames
# leaves its leak reported, and the test fails; it never hides one.
#
# The sanitizer does not intercept __tls_get_addr (intercept_tls_get_addr=0):
# it did so to scan each thread's dynamic thread-local storage, whose bounds
# it guessed from a header that glibc no longer writes, and on a block that
# starts 16 bytes into a page it read the allocator's own bookkeeping there
# as bounds, on which leak detection at exit faulted ("Tracer caught signal
# 11", tests/support/thread_storage_roots.cpp). What a thread holds there
# is still not reported: the loader's blocks and the thread's descriptor that
# point at it are scanned as before.
set(TAVRIX_TEST_ASAN_OPTIONS detect_leaks=1:malloc_context_size=12:intercept_tls_get_addr=0)
set(TAVRIX_TEST_FULL_STACKS_ASAN_OPTIONS detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=12:intercept_tls_get_addr=0)
set(TAVRIX_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/support/leaks.supp)
set(TAVRIX_FAST_UNWIND_SUPPRESSIONS ${PROJECT_BINARY_DIR}/tests/leaks_fast_unwind.supp)
if(TAVRIX_TESTS)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAVRIX_SUPPRESSIONS})
  file(READ ${TAVRIX_SUPPRESSIONS} tavrix_suppressions)
  file(CONFIGURE OUTPUT ${TAVRIX_FAST_UNWIND_SUPPRESSIONS} CONTENT
       "${tavrix_suppressions}\n# Fontconfig, by its module: unwound by frame pointers only.\nleak:libfontconfig.so\n" @ONLY)
endif()
set(TAVRIX_TEST_SANITIZER_OPTIONS
    "ASAN_OPTIONS=${TAVRIX_TEST_ASAN_OPTIONS};LSAN_OPTIONS=suppressions=${TAVRIX_FAST_UNWIND_SUPPRESSIONS}:print_suppressions=0;TAVRIX_FULL_STACKS_ASAN_OPTIONS=${TAVRIX_TEST_FULL_STACKS_ASAN_OPTIONS};TAVRIX_FULL_STACKS_LSAN_OPTIONS=suppressions=${TAVRIX_SUPPRESSIONS}:print_suppressions=0;G_SLICE=always-malloc")
# The fixture fonts that tests/engine makes. Their paths reach the tests
# through their environment (see tests/support/fixture_fonts.h): a path in a
# compile definition would differ between clones, and no compile of a fresh
# clone could come from the cache.
set(TAVRIX_FIXTURE_FONT ${PROJECT_BINARY_DIR}/tests/engine/fixtures/tavrix_fixture_mono.ttf)
set(TAVRIX_LATE_FIXTURE_FONT ${PROJECT_BINARY_DIR}/tests/engine/fixtures/tavrix_fixture_late.ttf)
set(TAVRIX_TEST_FONT_OPTIONS "TAVRIX_FIXTURE_FONT=${TAVRIX_FIXTURE_FONT};TAVRIX_LATE_FIXTURE_FONT=${TAVRIX_LATE_FIXTURE_FONT}")
set(TAVRIX_TEST_ENVIRONMENT
    "TZ=Europe/Amsterdam;LC_ALL=C.UTF-8;${TAVRIX_TEST_NETWORK_OPTIONS};${TAVRIX_TEST_SANITIZER_OPTIONS};${TAVRIX_TEST_FONT_OPTIONS}")
# The same for a program that unwinds every stack in full from the start.
set(TAVRIX_TEST_ENVIRONMENT_FULL_STACKS ${TAVRIX_TEST_ENVIRONMENT})
list(TRANSFORM TAVRIX_TEST_ENVIRONMENT_FULL_STACKS REPLACE "^ASAN_OPTIONS=.*"
     "ASAN_OPTIONS=${TAVRIX_TEST_FULL_STACKS_ASAN_OPTIONS}")
list(TRANSFORM TAVRIX_TEST_ENVIRONMENT_FULL_STACKS REPLACE "^LSAN_OPTIONS=.*"
     "LSAN_OPTIONS=suppressions=${TAVRIX_SUPPRESSIONS}:print_suppressions=0")

function(tavrix_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  tavrix_test_program(program)
  set(sources "")
  foreach(source IN LISTS T_SOURCES T_UNPARSED_ARGUMENTS)
    get_filename_component(path ${source} ABSOLUTE)
    list(APPEND sources ${path})
  endforeach()
  target_sources(${program} PRIVATE ${sources})
  target_link_libraries(${program} PRIVATE ${T_LIBS})
  set_property(TARGET ${program} APPEND PROPERTY TAVRIX_TEST_SETS -- ${sources})
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with_display
                   ${PROJECT_SOURCE_DIR}/tests/support/with_leak_stacks
                   ${PROJECT_SOURCE_DIR}/tests/support/run_test_set $<TARGET_FILE:${program}> ${sources})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TAVRIX_TEST_ENVIRONMENT}" TIMEOUT 600)
  # The sets that drive views on a virtual screen take the longest: a run
  # without the times of an earlier one (a fresh clone) starts them first, so
  # that it does not end waiting for one of them that started last.
  if(name MATCHES "gtk")
    set_tests_properties(${name} PROPERTIES COST 100)
  endif()
endfunction()

# tavrix_test_program(VAR): the name of the test program of the current
# folder's area, made on first use.
function(tavrix_test_program var)
  file(RELATIVE_PATH area ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" area "${area}")
  set(program tests_${area})
  if(NOT TARGET ${program})
    add_executable(${program})
    tavrix_project_target(${program})
    tavrix_merged_units(${program} 32)
    target_link_libraries(${program} PRIVATE GTest::gtest GTest::gmock tavrix_test_main)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    set_property(GLOBAL APPEND PROPERTY TAVRIX_TEST_PROGRAMS ${program})
  endif()
  set(${var} ${program} PARENT_SCOPE)
endfunction()

# Once every set is known: each program gets the fixture fonts' names, and a
# test of its own that fails if a test of the program belongs to no set, or a
# suite to two.
function(tavrix_finish_test_programs)
  get_property(programs GLOBAL PROPERTY TAVRIX_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    tavrix_name_fixture_fonts(${program})
    get_target_property(sets ${program} TAVRIX_TEST_SETS)
    list(POP_FRONT sets)
    add_test(NAME ${program}_sets
             COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run_test_set --check $<TARGET_FILE:${program}> ${sets})
    set_tests_properties(${program}_sets PROPERTIES ENVIRONMENT "${TAVRIX_TEST_ENVIRONMENT}")
  endforeach()
endfunction()

# tavrix_benchmark(NAME SOURCES... [LIBS libs...] [LEAK_STACKS] [SMOKE_ASAN_OPTIONS options])
# Each benchmark program is also a test, labelled "benchmark", that runs it
# once briefly on a virtual screen of its own, so that CI sees that every
# benchmark still runs (`ctest -L benchmark`). The optimised build holds them
# for their timings. CI builds them in the sanitized test build instead
# (scripts/build), where they link the application library that the tests
# have compiled already and their smoke runs are checked for memory faults
# and leaks. Their leak detection takes the fast unwinder, as the tests' first
# run does (tavrix_test): with every stack unwound in full the smoke runs took
# 740 processor-seconds
# rather than some 300, and several took minutes (the first filter of 100,000
# rows 250 processor-seconds against 50). A benchmark that leaves a library
# allocation that only a full stack tells from a leak (GLib's memory, one
# frame deep to the fast unwinder) takes LEAK_STACKS, the tests' settings for
# full stacks.
# SMOKE_ASAN_OPTIONS go to the sanitizer in the smoke run only.
function(tavrix_benchmark name)
  cmake_parse_arguments(B "LEAK_STACKS" "SMOKE_ASAN_OPTIONS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES} ${B_UNPARSED_ARGUMENTS})
  tavrix_project_target(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with_display $<TARGET_FILE:${name}>
                   --benchmark_min_time=0.01 --benchmark_repetitions=1)
  set_tests_properties(${name} PROPERTIES LABELS benchmark)
  if(TAVRIX_TESTS)
    set(environment ${TAVRIX_TEST_ENVIRONMENT})
    set(asan_options ${TAVRIX_TEST_ASAN_OPTIONS})
    if(B_LEAK_STACKS)
      set(environment ${TAVRIX_TEST_ENVIRONMENT_FULL_STACKS})
      set(asan_options ${TAVRIX_TEST_FULL_STACKS_ASAN_OPTIONS})
    endif()
    if(B_SMOKE_ASAN_OPTIONS)
      string(APPEND asan_options :${B_SMOKE_ASAN_OPTIONS})
    endif()
    list(TRANSFORM environment REPLACE "^ASAN_OPTIONS=.*" "ASAN_OPTIONS=${asan_options}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  endif()
endfunction()

# tavrix_precompiled_headers(TARGET): the headers that most merged units of
# the application library read, parsed once for the target and loaded by
# each of its units (in the test build, CMakeLists.txt). Measured cold,
# side by side, three units of the application library took 8 % less
# processor time with them sanitized (59.7 against 64.8 processor-seconds),
# where the header takes 12 to compile. The test programs
# gain nothing from one (a unit of 32 test files spends its time generating
# code, not parsing: a header of the standard library, gtkmm, GoogleTest and
# the project headers that most of them read saved 1.3 processor-seconds of
# 74), nor do the single-file programs, whose header would take longer to
# compile than their units save.
#
# The headers are named as the sources name them, never by a path, so that
# the generated header reads alike in every clone and its compile, and with
# it every unit that loads the result, comes from the compile cache (which
# takes the bytes of the loaded header into account). A file that reads a
# header only through this one still fails scripts/check-standalone, which
# compiles every file without it. CMake marks the header a system header,
# which would silence every warning of the project's own headers in it: the
# mark is left out (the same warnings stop the build, with or without it).
set(CMAKE_PCH_PROLOGUE "")
function(tavrix_precompiled_headers target)
  set(headers
      <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <deque> <functional> <map> <memory> <optional>
      <set> <sstream> <string> <string_view> <thread> <tuple> <unordered_map> <utility> <variant> <vector>
      <nlohmann/json.hpp>)
  foreach(header IN ITEMS
          engine/async/future.h engine/async/handler_failure.h engine/async/lifetime_guard.h
          engine/async/loop_thread_check.h engine/async/scheduler.h engine/async/stream.h
          engine/async/stream_subscription.h engine/async/timer.h engine/log/logger.h
          engine/rpc/auth/auth_module.h engine/rpc/auth/auth_records.h engine/rpc/endpoint_ref.h
          engine/rpc/http_session.h engine/rpc/json_reading.h engine/rpc/rpc_client.h engine/rpc/rpc_errors.h
          engine/rpc/stream_connection.h engine/rpc/web_socket.h
          engine/view/basic_views.h engine/view/build_context.h engine/view/focus_node.h
          engine/view/interaction_views.h engine/view/key.h engine/view/layout_views.h engine/view/listenable.h
          engine/view/params_view.h engine/view/placement.h engine/view/render_view.h engine/view/style.h
          engine/view/view.h
          core/values/date_time.h core/values/entity_class.h core/values/errors.h
          core/values/serializable_model.h core/values/user_group.h core/values/value.h
          core/json/json_blob.h core/reactive/event.h core/reactive/event_bus.h core/reactive/provider_errors.h
          core/reactive/zq_change_notifier.h core/reactive/zq_provider.h core/text/text.h
          core/translations/tavrix_text.h core/types/error_severity.h core/types/view_type.h
          core/mixins/zq_client_call_mixin.h core/models/record_stores/i_record_provider.h
          core/models/record_stores/record_store.h core/models/record_stores/refresh_queue.h
          core/models/record_stores/store_user_info.h
          colours/models/color.h
          protocol/backoffice/back_office_account.h protocol/backoffice/trevano_caller.h
          protocol/client/client.h protocol/client/service_protocol.h protocol/client/wire_codec.h
          protocol/records/i_database_object.h protocol/records/i_metadata_object.h protocol/records/model_desc.h
          ui/kit/common/zq_box_decoration.h ui/kit/icons/icon_glyph.h ui/kit/material/zq_icons.h
          ui/kit/material/zq_text.h)
    list(APPEND headers "\"${header}\"")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
