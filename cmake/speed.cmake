# Build speed, applied to every target of ours (one that links tarvolo_options) once the
# whole tree is configured, so that a new library gets it without a line of its own:
# - ccache through a launcher that sets base_dir and hash_dir itself (cmake/ccache-launcher.in);
# - precompiled headers for targets with many compile units: the standard library, fmt, tl,
#   and the headers of what the target links (GoogleTest, nlohmann/json, Dear ImGui, and the
#   third-party headers a library names in its TARVOLO_PCH_HEADERS property);
# - unity builds, TARVOLO_UNITY_BATCH sources per compile, or as many as the target's own
#   TARVOLO_UNITY_BATCH property says.
# A source that cannot share a unity file is listed in cmake/unity-alone.txt.
option(TARVOLO_CCACHE "Compile through ccache when it is installed" ON)
# Only in debug builds (the test configurations): at -O2, GCC 12 reports false -Warray-bounds
# hits in std::string code inlined from a precompiled header.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  option(TARVOLO_PCH "Precompiled headers for targets with many compile units" ON)
else()
  option(TARVOLO_PCH "Precompiled headers for targets with many compile units" OFF)
endif()
option(TARVOLO_UNITY "Unity builds of our targets" ON)
# Sixteen rather than eight: each compile loads the precompiled header and emits its own copy
# of every inline function it uses, so fewer, larger compiles share that work.
set(TARVOLO_UNITY_BATCH 16 CACHE STRING "Sources per unity file")
# The list is read while configuring: a change to it configures again.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/unity-alone.txt)
# Making the precompiled header costs about as much as compiling five ordinary sources under
# GCC; under clang (the test configuration with its sanitizers) it costs 3.6 s of processor
# time and saves about 2 s in every compile that loads it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TARVOLO_PCH_MIN_SOURCES 3)
else()
  set(TARVOLO_PCH_MIN_SOURCES 8)
endif()

find_program(TARVOLO_CCACHE_PROGRAM ccache)
if(TARVOLO_CCACHE AND TARVOLO_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ccache-launcher.in ${CMAKE_BINARY_DIR}/ccache-launcher
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                 WORLD_READ WORLD_EXECUTE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher)
endif()

# The standard headers most of our sources include, fmt and tl; rarer heavy ones (<filesystem>,
# <thread>, <fstream>) stay out, since loading a larger precompiled header costs every file.
# Our own headers stay out too: a precompiled header counts as a system header, which would
# hide their warnings.
set(TARVOLO_PCH_STD
  <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <limits> <map> <memory> <optional> <set> <span> <string> <string_view>
  <unordered_map> <utility> <variant> <vector> <fmt/format.h> <tl/expected.hpp>)

# Every buildsystem target of a folder and the folders below it.
function(_tarvolo_all_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _tarvolo_all_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets a target links, directly or through others (genexes and plain flags left out).
# An imported target is only visible in the folder that found it and below, not here at the
# top, where this runs; its name still goes to the optional third variable, so that its
# headers can join the precompiled header.
function(_tarvolo_link_closure target out)
  set(seen "")
  set(unseen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR t IN_LIST unseen)
      continue()
    endif()
    if(NOT TARGET ${t})
      list(APPEND unseen ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(real ${t} ALIASED_TARGET)
    if(real)
      list(APPEND todo ${real})
    endif()
    get_target_property(type ${t} TYPE)
    set(props INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND props LINK_LIBRARIES)
    endif()
    foreach(p IN LISTS props)
      get_target_property(links ${t} ${p})
      foreach(l IN LISTS links)
        # $<LINK_ONLY:x> and $<TARGET_NAME_IF_EXISTS:x> still name a target to follow.
        string(REGEX REPLACE "^\\$<(LINK_ONLY|TARGET_NAME_IF_EXISTS):([^>]+)>$" "\\2" l "${l}")
        if(NOT l MATCHES "[$<>]" AND (TARGET ${l} OR l MATCHES "::"))
          list(APPEND todo ${l})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
  if(ARGC GREATER 2)
    set(${ARGV2} ${unseen} PARENT_SCOPE)
  endif()
endfunction()

function(_tarvolo_speed_up target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT "tarvolo_options" IN_LIST links)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
  list(LENGTH sources count)

  if(TARVOLO_UNITY AND count GREATER 2)
    # Entries are paths from the repository root; "*" stands for any part of a file name.
    file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/unity-alone.txt entries REGEX "^[^#]")
    set(alone "")
    foreach(e IN LISTS entries)
      string(REGEX REPLACE "([.+?^$()])" "\\\\\\1" e "${e}")
      string(REPLACE "*" "[^/]*" e "${e}")
      list(APPEND alone "^${e}$")
    endforeach()
    set(shared "")
    set(single 0)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(src IN LISTS sources)
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
      cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
      set(by_itself OFF)
      foreach(pattern IN LISTS alone)
        if(rel MATCHES "${pattern}")
          set(by_itself ON)
        endif()
      endforeach()
      if(by_itself)
        math(EXPR single "${single} + 1")
      else()
        list(APPEND shared ${abs})
      endif()
    endforeach()
    # Our own unity files, which include their sources by paths relative to themselves:
    # CMake's name them absolutely, and a clone in another folder would then miss the cache.
    get_target_property(bin ${target} BINARY_DIR)
    set(unity_dir ${bin}/CMakeFiles/${target}.dir/unity)
    get_target_property(batch_size ${target} TARVOLO_UNITY_BATCH)
    if(NOT batch_size)
      set(batch_size ${TARVOLO_UNITY_BATCH})
    endif()
    list(LENGTH shared n)
    set(batch 0)
    while(n GREATER 0)
      set(content "/* Written by CMake: one compile for several sources. */\n")
      foreach(i RANGE 1 ${batch_size})
        if(NOT shared)
          break()
        endif()
        list(POP_FRONT shared abs)
        cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${unity_dir} OUTPUT_VARIABLE rel)
        string(APPEND content "#include \"${rel}\"\n")
        set_source_files_properties(${abs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      endforeach()
      file(CONFIGURE OUTPUT ${unity_dir}/unity_${batch}.cpp CONTENT "${content}" @ONLY)
      target_sources(${target} PRIVATE ${unity_dir}/unity_${batch}.cpp)
      math(EXPR batch "${batch} + 1")
      list(LENGTH shared n)
    endwhile()
    math(EXPR count "${single} + ${batch}")
  endif()

  # Clang's precompiled headers name the folder they were built in; the ccache launcher
  # keeps them cacheable from a clone elsewhere (cmake/ccache-launcher.in).
  if(NOT TARVOLO_PCH OR count LESS TARVOLO_PCH_MIN_SOURCES)
    return()
  endif()
  _tarvolo_link_closure(${target} closure imported)
  set(headers ${TARVOLO_PCH_STD})
  foreach(t IN LISTS closure imported)
    if(t MATCHES "^GTest::(gtest|gtest_main|GTest|Main)$")
      list(APPEND headers <gtest/gtest.h>)
    elseif(t MATCHES "^GTest::gmock")
      list(APPEND headers <gmock/gmock.h>)
    elseif(t STREQUAL "nlohmann_json::nlohmann_json")
      list(APPEND headers <nlohmann/json.hpp>)
    elseif(t MATCHES "IMGUI")
      list(APPEND headers <imgui/imgui.h>)
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(own ${t} TARVOLO_PCH_HEADERS)
    if(own)
      list(APPEND headers ${own})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  target_precompile_headers(${target} PRIVATE ${headers})
  # Clang stamps its precompiled headers with the time, which ccache cannot cache.
  target_compile_options(${target} PRIVATE "SHELL:$<$<CXX_COMPILER_ID:Clang>:-Xclang -fno-pch-timestamp>")
endfunction()

function(tarvolo_speed_up_all)
  _tarvolo_all_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    _tarvolo_speed_up(${t})
  endforeach()
endfunction()

# Runs once the top folder is configured, after every library has been declared.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tarvolo_speed_up_all)
