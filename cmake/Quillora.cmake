# Helpers shared by every folder's CMakeLists.txt.

# Warnings and sanitizers for our own targets only.
function(quillora_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QUILLORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QUILLORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(QUILLORA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(QUILLORA_FUZZ)
  # Every library is instrumented for coverage; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# One static library per subsystem folder. Sources are every .cpp below the folder,
# so adding a file needs no edit here.
function(quillora_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    quillora_target_options(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# A program of every .cpp in the given folder, linked with its dependencies and
# the given libraries; none when the folder has no sources.
function(quillora_add_folder_program name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBRARIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ${ARG_LIBRARIES})
  target_compile_definitions(${name} PRIVATE QUILLORA_SAMPLES_DIR="${QUILLORA_SAMPLES_DIR}"
    QUILLORA_TESSDATA_DIR="${QUILLORA_TESSDATA_DIR}" QUILLORA_WORDLIST_DIR="${QUILLORA_WORDLIST_DIR}"
    QUILLORA_HERSHEY_FONTS_DIR="${QUILLORA_HERSHEY_FONTS_DIR}")
  quillora_target_options(${name})
endfunction()

# One test program per subsystem: every .cpp in the given test folder. Test
# suites named RealReader* run a real outside reader (LibreOffice) and carry the
# label realreader, which the sanitizer pass of CI leaves out.
function(quillora_add_test_program name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  quillora_add_folder_program(${name} ${folder} DEPENDS ${ARG_DEPENDS}
    LIBRARIES test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARGET ${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-RealReader*"
      PROPERTIES ENVIRONMENT "QUILLORA_SAMPLES_DIR=${QUILLORA_SAMPLES_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "RealReader*" TEST_LIST ${name}_real_reader
      PROPERTIES LABELS realreader TIMEOUT 600 ENVIRONMENT "QUILLORA_SAMPLES_DIR=${QUILLORA_SAMPLES_DIR}")
  endif()
endfunction()

# One benchmark program per subsystem: every .cpp in the given bench folder.
function(quillora_add_bench_program name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  quillora_add_folder_program(${name} ${folder} DEPENDS ${ARG_DEPENDS}
    LIBRARIES benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Each Fuzz*.cpp in the given folder becomes its own libFuzzer target.
function(quillora_add_fuzz_targets folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/Fuzz*.cpp")
  foreach(source IN LISTS sources)
    get_filename_component(target ${source} NAME_WE)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    quillora_target_options(${target})
    set_property(GLOBAL APPEND PROPERTY QUILLORA_FUZZ_TARGETS ${target})
  endforeach()
endfunction()
