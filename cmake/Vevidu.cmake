# Shared build rules: compiler flags, ccache, and the helpers every folder uses
# to declare its library, its tests and its generated protobuf code.

find_program(VEVIDU_CCACHE ccache)
if(VEVIDU_CCACHE)
  # A base directory makes hits portable between clones and work trees.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros ${VEVIDU_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

add_library(vevidu_options INTERFACE)
target_compile_options(vevidu_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(VEVIDU_WARNINGS_AS_ERRORS)
  target_compile_options(vevidu_options INTERFACE -Werror)
endif()
if(VEVIDU_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(vevidu_options INTERFACE ${sanitizers})
  target_link_options(vevidu_options INTERFACE ${sanitizers})
endif()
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
endfunction()

# vevidu_test(NAME SOURCES ... [DEPS ...] [LABELS ...] [SHARDS N])
# A GoogleTest executable whose cases CTest discovers one by one. SHARDS
# raises the shard count of a long program when the suite runs in shards.
function(vevidu_test name)
  if(NOT VEVIDU_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "SHARDS" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT arg_LABELS)
    set(arg_LABELS unit)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE vevidu_options ${arg_DEPS} GTest::gmock GTest::gtest_main)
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
      set_tests_properties(${name}.shard${shard} PROPERTIES LABELS "${arg_LABELS}"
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
