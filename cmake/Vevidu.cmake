# Shared build rules: compiler flags, ccache, and the helpers every folder uses
# to declare its library, its tests and its generated protobuf code.

find_program(VEVIDU_CCACHE ccache)
if(VEVIDU_CCACHE)
  # A base directory makes hits portable between clones and work trees; with
  # debug information the working directory would still be hashed, and a fresh
  # clone elsewhere would miss every entry. A fresh build generates the
  # messages and the precompiled header moments before the sources that read
  # them, which ccache would otherwise judge too new to trust.
  # A source that uses a precompiled header hashes the header's checksum
  # (cmake/pch-checksum), not its bytes, which differ between checkouts.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_PCH_EXTSUM=1
      ${VEVIDU_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  set(VEVIDU_PCH_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/pch-checksum ${CMAKE_SOURCE_DIR} ${launcher})
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The driver's own -include finds the header's .pch beside it, and ccache
  # makes its path relative; behind -Xclang the path would stay absolute and
  # differ between checkouts.
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()

add_library(vevidu_options INTERFACE)
target_compile_options(vevidu_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(VEVIDU_WARNINGS_AS_ERRORS)
  target_compile_options(vevidu_options INTERFACE -Werror)
endif()
if(VEVIDU_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang 14 cannot emit UBSan's function check in coroutine code ("Cannot
    # represent a difference across sections").
    list(APPEND sanitizers -fno-sanitize=function)
  endif()
  target_compile_options(vevidu_options INTERFACE ${sanitizers})
  target_link_options(vevidu_options INTERFACE ${sanitizers})
endif()
# Debug information: full for a debugger, or line tables only ("lines"), which
# is all the sanitizers' reports need for their files and lines and takes a
# quarter less to compile; the test command builds with lines.
set(VEVIDU_DEBUG_INFO full CACHE STRING "Debug information of debug builds: full or lines")
set_property(CACHE VEVIDU_DEBUG_INFO PROPERTY STRINGS full lines)
if(VEVIDU_DEBUG_INFO STREQUAL "lines")
  target_compile_options(vevidu_options INTERFACE -g1)
endif()
# The assembler reads the compiler's output from a pipe, not a temporary file.
target_compile_options(vevidu_options INTERFACE -pipe)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  # The test programs link most of the tree with full debug information;
  # compressed, a build directory takes a third of the disk.
  target_link_options(vevidu_options INTERFACE -Wl,--compress-debug-sections=zlib)
endif()
if(VEVIDU_BUILD_FUZZERS)
  # Coverage for libFuzzer in every library; the fuzz targets add the fuzzer's main.
  # clang 14 cannot emit UBSan's function check beside the coverage sections in
  # coroutine code ("Cannot represent a difference across sections"), so it is off.
  set(fuzz_sanitizers -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  target_compile_options(vevidu_options INTERFACE ${fuzz_sanitizers})
  target_link_options(vevidu_options INTERFACE -fsanitize=address,undefined -fno-sanitize=function)
endif()
target_include_directories(vevidu_options INTERFACE ${CMAKE_SOURCE_DIR})

# Precompiled headers. Parsing takes most of a compile here: nearly every
# source reaches the standard library and, through the content template and
# the player record, most of the generated messages. A host target builds each
# header set once and every library and test program reuses it. clang-tidy
# still reads each file on its own includes (scripts/tidy), so a file that
# leans on a header it does not include is found when it changes.
option(VEVIDU_PRECOMPILED_HEADERS "Reuse precompiled standard, third-party and generated headers" ON)
if(VEVIDU_PRECOMPILED_HEADERS)
  # A precompiled header is only valid where it is used with the code model it
  # was built with: the same position-independent code in libraries and
  # programs alike, without the cost of interposable symbols.
  target_compile_options(vevidu_options INTERFACE -fPIC -fno-semantic-interposition)
endif()

# vevidu_precompiled_headers(SET HEADERS ... [DEPS ...] [INCLUDES ...] [AFTER ...])
# Builds the header set SET once for the libraries (vevidu_pch_SET) and once
# with GoogleTest for the test programs (vevidu_pch_SET_tests). DEPS are linked
# for their include paths and definitions, INCLUDES are further include paths,
# and AFTER names targets that generate headers of the set. Targets declared
# after a set reuse it.
function(vevidu_precompiled_headers set)
  if(NOT VEVIDU_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "HEADERS;DEPS;INCLUDES;AFTER" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/vevidu_pch_${set}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The host of a precompiled header set.\n")
  set(hosts vevidu_pch_${set})
  if(VEVIDU_BUILD_TESTS)
    list(APPEND hosts vevidu_pch_${set}_tests)
  endif()
  foreach(host IN LISTS hosts)
    add_library(${host} OBJECT ${source})
    if(VEVIDU_PCH_LAUNCHER)
      set_target_properties(${host} PROPERTIES CXX_COMPILER_LAUNCHER "${VEVIDU_PCH_LAUNCHER}")
    endif()
    target_link_libraries(${host} PRIVATE vevidu_options ${arg_DEPS})
    target_include_directories(${host} PRIVATE ${arg_INCLUDES})
    if(arg_AFTER)
      add_dependencies(${host} ${arg_AFTER})
    endif()
  endforeach()
  target_precompile_headers(vevidu_pch_${set} PRIVATE ${arg_HEADERS})
  if(VEVIDU_BUILD_TESTS)
    target_link_libraries(vevidu_pch_${set}_tests PRIVATE GTest::gmock)
    target_precompile_headers(vevidu_pch_${set}_tests PRIVATE ${arg_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
  endif()
  set_property(GLOBAL PROPERTY VEVIDU_PCH_SET ${set})
endfunction()

# vevidu_reuse_precompiled_headers(TARGET [TESTS])
function(vevidu_reuse_precompiled_headers target)
  get_property(set GLOBAL PROPERTY VEVIDU_PCH_SET)
  if(NOT VEVIDU_PRECOMPILED_HEADERS OR NOT set)
    return()
  endif()
  set(host vevidu_pch_${set})
  if(ARGV1 STREQUAL "TESTS")
    set(host vevidu_pch_${set}_tests)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# A program or library links a shared library by its name and finds its code
# when it runs: a change inside one library relinks that library alone, not
# every program above it.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# vevidu_library(NAME SOURCES ... [DEPS ...])
# One library per folder; headers are included by their path from the root.
# With VEVIDU_SHARED_LIBRARIES each library is a shared object: the sanitized
# test programs then hold only their own cases instead of a gigabyte copy of
# the tree each, and a dev build fits in a tenth of the disk.
function(vevidu_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;DEPS" ${ARGN})
  if(VEVIDU_SHARED_LIBRARIES)
    add_library(${name} SHARED ${arg_SOURCES})
  else()
    add_library(${name} STATIC ${arg_SOURCES})
  endif()
  target_link_libraries(${name} PUBLIC vevidu_options ${arg_DEPS})
  vevidu_reuse_precompiled_headers(${name})
endfunction()

# vevidu_test(NAME SOURCES ... [DEPS ...] [LABELS ...] [SHARDS N] [COST SECONDS])
# A GoogleTest executable whose cases CTest discovers one by one. SHARDS
# raises the shard count of a long program when the suite runs in shards;
# COST, about the seconds a shard takes, has CTest start the long shards
# first, so that a fresh clone's run (which has no timings of its own yet)
# does not end on one long shard started last.
function(vevidu_test name)
  if(NOT VEVIDU_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "SHARDS;COST" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT arg_COST)
    set(arg_COST 0)
  endif()
  if(NOT arg_LABELS)
    set(arg_LABELS unit)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE vevidu_options ${arg_DEPS} GTest::gmock GTest::gtest_main)
  vevidu_reuse_precompiled_headers(${name} TESTS)
  if(VEVIDU_TEST_SHARDS GREATER 0)
    # Under the sanitizers most of a one-case process is start-up, so whole
    # programs split in shards run the suite in a fraction of the time.
    set(shards ${VEVIDU_TEST_SHARDS})
    if(arg_SHARDS AND arg_SHARDS GREATER shards)
      set(shards ${arg_SHARDS})
    endif()
    math(EXPR last_shard "${shards} - 1")
    foreach(shard RANGE ${last_shard})
      add_test(NAME ${name}.shard${shard} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}.shard${shard} PROPERTIES LABELS "${arg_LABELS}" COST ${arg_COST}
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS "${arg_LABELS}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vevidu_protobuf_generate(OUT_SOURCES ROOT PROTOS ...)
# Runs protoc on .proto files given relative to ROOT, which is also the import
# root, so `import "game/templates/content.proto";` works and headers are included as
# "game/templates/content.pb.h".
function(vevidu_protobuf_generate out_sources root)
  set(generated)
  foreach(proto IN LISTS ARGN)
    string(REGEX REPLACE "\\.proto$" "" stem ${proto})
    set(cc ${CMAKE_CURRENT_BINARY_DIR}/${stem}.pb.cc)
    set(h ${CMAKE_CURRENT_BINARY_DIR}/${stem}.pb.h)
    add_custom_command(
      OUTPUT ${cc} ${h}
      COMMAND protobuf::protoc --proto_path=${root} --cpp_out=${CMAKE_CURRENT_BINARY_DIR} ${root}/${proto}
      DEPENDS ${root}/${proto} protobuf::protoc
      COMMENT "protoc ${proto}"
      VERBATIM)
    list(APPEND generated ${cc})
  endforeach()
  set(${out_sources} ${generated} PARENT_SCOPE)
endfunction()
