# Shared helpers: warnings, sanitizers, one library and one test executable per folder.
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/speed.cmake)

add_library(tarvolo_options INTERFACE)
target_compile_options(tarvolo_options INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Wimplicit-fallthrough
  $<$<BOOL:${TARVOLO_WERROR}>:-Werror>
  # GCC 12 reports false -Wrestrict, -Wstringop-overflow and -Wmaybe-uninitialized hits (std::string, pmap,
  # std::variant) at -O2 and above.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)

# The test configuration: address and undefined sanitizers. Under clang the libraries the fuzz
# targets link are also instrumented for libFuzzer, so that the fuzz targets link the tests'
# objects and no second configuration compiles every library again. Test sources and
# program-only code stay without it: its coverage counters make every compile slower and every
# object larger, and only a fuzz run reads them.
if(TARVOLO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TARVOLO_FUZZ ON)
  set(TARVOLO_FUZZ_COVERAGE_LATER ON)
endif()
if(TARVOLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Position-dependent test executables: the coverage tables alone carry millions of
  # pointers, and a position-independent executable relocates every one at each start
  # (about a second per test process).
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()
if(TARVOLO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Line tables are all a sanitizer report needs; full debug information makes every compile
# and link of a test build slower.
option(TARVOLO_LINE_TABLES "Only line tables as debug information" OFF)
if(TARVOLO_LINE_TABLES)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_CXX_FLAGS_DEBUG "-gline-tables-only")
    set(CMAKE_C_FLAGS_DEBUG "-gline-tables-only")
  else()
    set(CMAKE_CXX_FLAGS_DEBUG "-g1")
    set(CMAKE_C_FLAGS_DEBUG "-g1")
  endif()
endif()
# A faster linker for the large test executables, where one is installed.
option(TARVOLO_FAST_LINKER "Link with mold (or lld under clang) when installed" OFF)
if(TARVOLO_FAST_LINKER)
  find_program(TARVOLO_MOLD mold)
  find_program(TARVOLO_LLD ld.lld)
  if(TARVOLO_MOLD)
    add_link_options(-fuse-ld=mold)
  elseif(TARVOLO_LLD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_link_options(-fuse-ld=lld)
  endif()
endif()

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# tarvolo_library(<name> SOURCES ... [PUBLIC_DEPS ...] [DEPS ...])
# A static library with include/ public and src/ private; our warnings apply.
function(tarvolo_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_DEPS;DEPS" ${ARGN})
  if(A_SOURCES)
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                      PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_DEPS} tarvolo_options)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${A_PUBLIC_DEPS})
  endif()
endfunction()

# Tests as a few shards per executable instead of one process per test: every process pays the
# sanitizers' start-up and the load of a large executable. Off until every executable's tests
# are independent of the order they run in within one process.
option(TARVOLO_TEST_SHARDS "Register each test executable as a few ctest shards" OFF)
set(TARVOLO_TESTS_PER_SHARD 40 CACHE STRING "Tests per ctest shard of a unit test executable")
set(TARVOLO_GUI_TESTS_PER_SHARD 12 CACHE STRING "Tests per ctest shard of a window test executable")
set(TARVOLO_MAX_SHARDS 16 CACHE STRING "Most shards of one test executable")

# Known costs of the slowest test runs (cmake/test-costs.txt), so that ctest starts them first.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/test-costs.txt _tarvolo_cost_lines REGEX "^[^#].* [0-9.]+$")
foreach(line IN LISTS _tarvolo_cost_lines)
  string(REGEX MATCH "^([^ ]+) ([0-9.]+)$" _ "${line}")
  set_property(GLOBAL PROPERTY TARVOLO_COST_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  set_property(GLOBAL APPEND PROPERTY TARVOLO_COST_NAMES ${CMAKE_MATCH_1})
endforeach()

# The shard count follows the number of tests the sources define, so that a shard stays
# short enough for ctest -j to balance.
function(_tarvolo_test_shards name labels)
  set(count 0)
  foreach(src IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE abs)
    if(abs MATCHES "\\.(cpp|cc)$" AND EXISTS ${abs})
      file(STRINGS ${abs} hits REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)[ \t]*\\(")
      list(LENGTH hits n)
      math(EXPR count "${count} + ${n}")
    endif()
  endforeach()
  set(per_shard ${TARVOLO_TESTS_PER_SHARD})
  if("gui" IN_LIST labels)
    set(per_shard ${TARVOLO_GUI_TESTS_PER_SHARD})
  endif()
  math(EXPR shards "(${count} + ${per_shard} - 1) / ${per_shard}")
  if(shards LESS 1)
    set(shards 1)
  elseif(shards GREATER TARVOLO_MAX_SHARDS)
    set(shards ${TARVOLO_MAX_SHARDS})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    # Brief output: a shard prints only the tests that failed, each with its messages. The
    # shard is named in a variable the test main reads and removes, so that a process a test
    # starts (a second instance of its own executable, say) does not inherit it.
    add_test(NAME ${name}.${i} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}.${i} PROPERTIES
      ENVIRONMENT "TARVOLO_TEST_SHARD=${i}/${shards}"
      LABELS "${labels}" TIMEOUT 1800)
    get_property(cost GLOBAL PROPERTY TARVOLO_COST_${name}.${i})
    if(cost)
      set_tests_properties(${name}.${i} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()

# tarvolo_tests(<name> SOURCES ... [DEPS ...] [LABELS ...])
# One GoogleTest executable, each test registered with CTest so that ctest -j spreads them.
function(tarvolo_tests name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} testsupport_main GTest::gmock tarvolo_options)
  # The repository root and the library folder, found when the tests run from where the
  # executable lies: absolute paths in the compile line would make every test source of a
  # clone in another folder miss the compiler cache. Both expand to a std::string.
  cmake_path(RELATIVE_PATH CMAKE_SOURCE_DIR BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} OUTPUT_VARIABLE to_root)
  cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
             OUTPUT_VARIABLE to_tests)
  set(here "std::filesystem::canonical(\"/proc/self/exe\").parent_path()")
  target_compile_definitions(${name} PRIVATE
    "TARVOLO_SOURCE_DIR=(${here} / \"${to_root}\").lexically_normal().string()"
    "TARVOLO_TEST_DIR=(${here} / \"${to_tests}\").lexically_normal().string()")
  # Window tests too: each opens a loop and windows of its own, and a shard pays the start of
  # the process, the sanitizers and the GL driver once instead of per test (a quarter of a
  # short window test's processor time). Windows opened and closed one after another in one
  # process are also what a user's session does.
  if(TARVOLO_TEST_SHARDS)
    _tarvolo_test_shards(${name} "${A_LABELS}" ${A_SOURCES})
    return()
  endif()
  # Named <executable>.<suite>.<test>, as shards are <executable>.<n>.
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  # Properties given through gtest_discover_tests lose every list element but the first,
  # so the labels are set once ctest has listed the tests.
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  set(costs "")
  get_property(known GLOBAL PROPERTY TARVOLO_COST_NAMES)
  foreach(test IN LISTS known)
    if(test MATCHES "^${name}\\.")
      get_property(cost GLOBAL PROPERTY TARVOLO_COST_${test})
      # ctest reads this file without the policies IN_LIST needs.
      string(APPEND costs "list(FIND ${name}_TESTS \"${test}\" at)\nif(at GREATER -1)\n  set_tests_properties(\"${test}\" PROPERTIES COST ${cost})\nendif()\n")
    endif()
  endforeach()
  file(WRITE ${labels_file}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${A_LABELS}\" TIMEOUT 600)\nendif()\n${costs}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

# tarvolo_fuzz(<name> SOURCES ... DEPS ... [SECONDS n] [SEEDS file...])
# A libFuzzer target, only in a clang test or fuzz build; registered as a short ctest run
# labelled "fuzz". The harness defines LLVMFuzzerTestOneInput. SEEDS are copied into the
# run's corpus folder so that the run starts from real files.
function(tarvolo_fuzz name)
  cmake_parse_arguments(A "" "SECONDS" "SOURCES;DEPS;SEEDS" ${ARGN})
  if(NOT TARVOLO_FUZZ)
    return()
  endif()
  if(NOT A_SECONDS)
    set(A_SECONDS 20)
  endif()
  # CI shortens (or lengthens) every run at once; no target is left out.
  if(TARVOLO_FUZZ_SECONDS)
    set(A_SECONDS ${TARVOLO_FUZZ_SECONDS})
  endif()
  add_executable(${name} ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY TARVOLO_FUZZ_TARGETS ${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_DEPS} tarvolo_options)
  add_dependencies(fuzz_all ${name})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  foreach(seed IN LISTS A_SEEDS)
    file(COPY ${seed} DESTINATION ${corpus})
  endforeach()
  add_test(NAME fuzz.${name}
           COMMAND ${name} ${corpus} -max_total_time=${A_SECONDS} -timeout=60 -rss_limit_mb=2048 -print_final_stats=0)
  # The longest runs first, so that the shorter ones fill the cores at the end.
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300 COST ${A_SECONDS})
endfunction()

# Once every target is declared: libFuzzer's coverage for everything some fuzz target links
# (our libraries and third-party code compiled here alike). Options given to the target reach
# its precompiled header as well, so the header always matches the files that load it.
function(tarvolo_fuzz_coverage)
  get_property(fuzzers GLOBAL PROPERTY TARVOLO_FUZZ_TARGETS)
  set(covered "")
  foreach(f IN LISTS fuzzers)
    _tarvolo_link_closure(${f} closure)
    list(APPEND covered ${closure})
  endforeach()
  list(REMOVE_DUPLICATES covered)
  foreach(t IN LISTS covered)
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    get_target_property(real ${t} ALIASED_TARGET)
    if(imported OR real OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    target_compile_options(${t} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
endfunction()
if(TARVOLO_FUZZ_COVERAGE_LATER)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tarvolo_fuzz_coverage)
endif()

# Libraries whose code the tests spend most of their time in compile at -O1 in the sanitizer
# configuration: every sanitizer check stays, frames stay walkable, and the tests save more
# processor time than the longer compiles cost. The spreadsheet engine: its compile takes about
# 100 s more, two of its test shards 120 → 70 CPU-seconds. The drawing, text and widget
# libraries every window test runs: about 30 s more to compile, Slidora's 122 window tests alone
# 306 → 220 CPU-seconds. The word processor's document reader and writer: 23 s more to compile,
# its hostile-file tests 55 → 26 CPU-seconds. The XML reader every file format reads through:
# one source, the spreadsheet's three slowest corpus tests 87 → 73 CPU-seconds. Everywhere, -O1
# would double the build. The ThreadSanitizer configuration too: its build takes 170 → 230
# CPU-seconds, its tests 213 → 114 (the engine's corpus read in pieces alone 60 → 42 s). The
# mail program's HTML reader, which its reading pane runs over every body it draws: 10 s more to
# compile, the test of sixty conversations opened alone 45 → 31 CPU-seconds.
# Without the object-size check there: clang 14 inlines almost nothing the check guards
# (std::variant's and std::forward's helpers stay calls), and the check is one clang performs
# only above -O0, so the rest of the code never had it; ASan still checks every access. The
# engine's slowest shard 27 → 21 CPU-seconds, Cellaro's window tests 144 → 121, Postiva's 103 → 88.
set(TARVOLO_OPTIMISED_LIBRARIES "kern;plattform;plattform_xml;plattform_text;plattform_gui;plattform_text_gui;look;doc;postiva_html"
    CACHE STRING "Libraries compiled at -O1 in the sanitizer configurations")
function(tarvolo_optimise_libraries)
  foreach(t IN LISTS TARVOLO_OPTIMISED_LIBRARIES)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -O1 -fno-sanitize=object-size)
    endif()
  endforeach()
endfunction()
if(TARVOLO_SANITIZE OR TARVOLO_TSAN)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tarvolo_optimise_libraries)
endif()

set(TARVOLO_FUZZ_SECONDS "" CACHE STRING "Seconds of every fuzz run, instead of each target's own")
if(TARVOLO_FUZZ)
  add_custom_target(fuzz_all)
endif()
if(TARVOLO_FUZZ AND NOT TARVOLO_SANITIZE)
  # A fuzz-only build: everything instrumented so that libFuzzer sees coverage.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# tarvolo_bench(<name> SOURCES ... DEPS ...): a Google Benchmark executable bench_<name>.
# PROGRAM_MAIN: the shared bench/main.cpp, which sets up memory as the programs do.
function(tarvolo_bench name)
  cmake_parse_arguments(A "PROGRAM_MAIN" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  set(sources ${A_SOURCES})
  set(deps ${A_DEPS})
  if(A_PROGRAM_MAIN)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/bench/main.cpp)
    list(APPEND deps plattform)
  endif()
  add_executable(bench_${name} ${sources})
  # The test configuration only checks that the benchmarks compile (`check-bench`).
  if(TARVOLO_SANITIZE)
    set_target_properties(bench_${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_link_libraries(bench_${name} PRIVATE ${deps} benchmark::benchmark tarvolo_options)
  if(NOT TARGET bench_all)
    add_custom_target(bench_all)
  endif()
  add_dependencies(bench_all bench_${name})
endfunction()
