# Shared settings for every target of the project.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Audio: clips decoded with libsndfile; the sound back end is OpenAL Soft, built when found
# (without it every run is silent, through the null device).
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(OPENAL IMPORTED_TARGET openal)
if(SOLAR_BENCH)
  find_package(benchmark REQUIRED)
endif()
if(SOLAR_GPU)
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
  find_package(glfw3 3.3 REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
endif()

include(GoogleTest)

set(SOLAR_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
if(SOLAR_WERROR)
  list(APPEND SOLAR_WARNINGS -Werror)
endif()

# Debug sections compressed, relative relocations packed: every test executable links the
# libraries it uses whole, so without these one configuration's build takes 7-11 GB of disk
# (most of it debug sections and, under the sanitizers, relocations of their static data).
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-gz SOLAR_HAVE_GZ)
if(SOLAR_HAVE_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" SOLAR_HAVE_RELR)
if(SOLAR_HAVE_RELR)
  add_link_options("-Wl,-z,pack-relative-relocs")
endif()

if(SOLAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz configuration (scripts/fuzz): everything is built with clang, with coverage for
# libFuzzer and the address and undefined-behaviour sanitizers; only the fuzz targets link
# libFuzzer's own main.
if(SOLAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SOLAR_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ (see scripts/fuzz)")
  endif()
  # Without the check of calls through function pointers: clang 14 cannot emit it together
  # with the fuzzer's coverage inside a coroutine ("Cannot represent a difference across
  # sections"), and the routines are coroutines.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
endif()

# solar_library(<name> SOURCES ... DEPS ...): one library per engine module or app subsystem.
# Include paths are rooted at the repository, so headers are included as "engine/core/Log.h".
function(solar_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${SOLAR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${name} PUBLIC GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
  set_target_properties(${name} PROPERTIES SOLAR_LIBRARY TRUE)
  set_property(GLOBAL APPEND PROPERTY SOLAR_LIBRARIES ${name})
  if(name MATCHES "^app_")
    set_property(GLOBAL APPEND PROPERTY SOLAR_APP_LIBRARIES ${name})
  endif()
endfunction()

# solar_app_libraries(<var>): every app library declared so far (all of them once app/ has
# been added), for the executables that need the whole app: the app itself, the edit tool,
# the data checks, the end-to-end tests and benchmarks.
function(solar_app_libraries var)
  get_property(libraries GLOBAL PROPERTY SOLAR_APP_LIBRARIES)
  set(${var} ${libraries} PARENT_SCOPE)
endfunction()

# solar_test(<name> SOURCES ... DEPS ... [LABELS ...] [ZONES ...]): one GoogleTest executable,
# registered with CTest. With ZONES every test is registered once per time zone, run with TZ
# set to it and named with the suffix "@<zone>".
function(solar_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ZONES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${SOLAR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SOLAR_ASSET_ROOT="${SOLAR_ASSET_ROOT}"
                                             SOLAR_BUILD_DIR="${CMAKE_BINARY_DIR}")
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(ARG_ZONES)
    foreach(zone ${ARG_ZONES})
      gtest_discover_tests(${name} NO_PRETTY_VALUES TEST_SUFFIX "@${zone}"
                           PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "TZ=${zone}" DISCOVERY_TIMEOUT 60)
    endforeach()
  else()
    gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# solar_bench(<name> SOURCES ... DEPS ...): one Google Benchmark executable (not run by CTest).
function(solar_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${SOLAR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE SOLAR_ASSET_ROOT="${SOLAR_ASSET_ROOT}")
endfunction()

# solar_fuzz(<name> SOURCES ... DEPS ... [SEEDS <glob> ...] [MAX_SEED_BYTES <n>]): a fuzz target.
# Its folder holds the sources, which define LLVMFuzzerTestOneInput (report a broken property
# with FuzzFail, fuzz/support/FuzzCheck.h), and optionally seeds/ (inputs to start from) and
# regressions/ (inputs that once failed, kept for good). SEEDS adds files of the repository
# by glob ("assets/*.json"; files over MAX_SEED_BYTES, default 65536, are left out).
# - In every configuration: the unit test fuzz_<name>_regressions runs the target on each
#   file of regressions/ and seeds/ and fails on a broken property or an uncaught exception
#   (under the sanitizers in the sanitizer configuration).
# - With SOLAR_FUZZ: the libFuzzer executable fuzz/bin/<name> and its seed folder
#   fuzz/seeds/<name> in the build folder, built by the target fuzz_targets.
function(solar_fuzz name)
  cmake_parse_arguments(ARG "" "MAX_SEED_BYTES" "SOURCES;DEPS;SEEDS" ${ARGN})
  if(NOT ARG_MAX_SEED_BYTES)
    set(ARG_MAX_SEED_BYTES 65536)
  endif()
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  set(sources "")
  foreach(source ${ARG_SOURCES})
    list(APPEND sources ${here}/${source})
  endforeach()

  add_executable(fuzz_${name}_regressions ${sources} ${CMAKE_SOURCE_DIR}/fuzz/support/RegressionMain.cpp)
  target_compile_options(fuzz_${name}_regressions PRIVATE ${SOLAR_WARNINGS})
  target_include_directories(fuzz_${name}_regressions PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(fuzz_${name}_regressions PRIVATE ${ARG_DEPS} GTest::gtest)
  target_compile_definitions(fuzz_${name}_regressions PRIVATE SOLAR_ASSET_ROOT="${SOLAR_ASSET_ROOT}"
                             SOLAR_FUZZ_NAME="${name}" SOLAR_FUZZ_REGRESSIONS="${here}/regressions"
                             SOLAR_FUZZ_SEEDS="${here}/seeds")
  gtest_discover_tests(fuzz_${name}_regressions NO_PRETTY_VALUES PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)

  if(SOLAR_FUZZ)
    add_executable(fuzz_${name} ${sources} ${CMAKE_SOURCE_DIR}/fuzz/support/FuzzerMain.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
    target_compile_definitions(fuzz_${name} PRIVATE SOLAR_ASSET_ROOT="${SOLAR_ASSET_ROOT}" SOLAR_FUZZ_NAME="${name}")
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES OUTPUT_NAME ${name}
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/bin)
    add_dependencies(fuzz_targets fuzz_${name})

    # The seeds, copied afresh at every configure: a file's name is its path with "/" as "_".
    set(seeds ${CMAKE_BINARY_DIR}/fuzz/seeds/${name})
    file(REMOVE_RECURSE ${seeds})
    file(MAKE_DIRECTORY ${seeds})
    set(files "")
    foreach(folder seeds regressions)
      if(IS_DIRECTORY ${here}/${folder})
        file(GLOB_RECURSE found ${here}/${folder}/*)
        list(APPEND files ${found})
      endif()
    endforeach()
    foreach(pattern ${ARG_SEEDS})
      file(GLOB_RECURSE found ${CMAKE_SOURCE_DIR}/${pattern})
      list(APPEND files ${found})
    endforeach()
    foreach(file ${files})
      file(SIZE ${file} bytes)
      if(bytes GREATER ARG_MAX_SEED_BYTES)
        continue()
      endif()
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
      string(REPLACE "/" "_" flat ${relative})
      configure_file(${file} ${seeds}/${flat} COPYONLY)
    endforeach()
  endif()
endfunction()

# Adds every listed subdirectory that exists, so modules can land one at a time.
macro(solar_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()

# Types, asset types and edit commands register themselves from static initialisers in the
# libraries' object files (ENGINE_REGISTER_COMPONENT and friends). A linker drops archive
# members that nothing references, and their registrations with them. So at the end of
# configuration every executable of the project gets each solar_library it links, directly
# or through other libraries, once inside --whole-archive; the ordinary link line stays as
# it is (the later plain mention of an archive then adds nothing). Executables made with a
# plain add_executable are covered too.
function(_solar_collect_executables dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _solar_collect_executables(${sub} subfound)
    list(APPEND found ${subfound})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_solar_registering_libraries target out)
  set(closure "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(item ${direct} ${interface})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(TARGET ${item} AND NOT item IN_LIST closure)
        get_target_property(ours ${item} SOLAR_LIBRARY)
        if(ours)
          list(APPEND closure ${item})
          list(APPEND queue ${item})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

function(_solar_link_whole_archives)
  _solar_collect_executables(${CMAKE_SOURCE_DIR} executables)
  foreach(exe ${executables})
    _solar_registering_libraries(${exe} libraries)
    if(libraries)
      set(files "")
      foreach(lib ${libraries})
        list(APPEND files "$<TARGET_FILE:${lib}>")
      endforeach()
      list(JOIN files " " joined)
      target_link_options(${exe} PRIVATE "SHELL:-Wl,--whole-archive ${joined} -Wl,--no-whole-archive")
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _solar_link_whole_archives)

# The project's libraries and what each links directly (only the project's own), one line
# per library, "name: dep dep ...", written to solar-libraries.txt in the build folder at
# the end of configuration, and their source files (paths from the source root),
# "name: file file ...", in solar-library-sources.txt. The library-graph test reads both:
# the graph has no cycle, the astronomy core links no other app library, and no source
# includes a header of a library that its own does not link.
function(_solar_write_library_graph)
  get_property(libraries GLOBAL PROPERTY SOLAR_LIBRARIES)
  set(text "")
  set(sources_text "")
  foreach(lib ${libraries})
    get_target_property(sources ${lib} SOURCES)
    get_target_property(dir ${lib} SOURCE_DIR)
    file(RELATIVE_PATH dir_from_root ${CMAKE_SOURCE_DIR} ${dir})
    set(files "")
    foreach(source ${sources})
      if(IS_ABSOLUTE ${source})
        file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${source})
        list(APPEND files ${source})
      else()
        list(APPEND files ${dir_from_root}/${source})
      endif()
    endforeach()
    list(JOIN files " " joined_files)
    string(APPEND sources_text "${lib}: ${joined_files}\n")

    get_target_property(direct ${lib} LINK_LIBRARIES)
    get_target_property(interface ${lib} INTERFACE_LINK_LIBRARIES)
    set(deps "")
    foreach(item ${direct} ${interface})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(TARGET ${item} AND NOT item IN_LIST deps)
        get_target_property(ours ${item} SOLAR_LIBRARY)
        if(ours)
          list(APPEND deps ${item})
        endif()
      endif()
    endforeach()
    list(JOIN deps " " joined)
    string(APPEND text "${lib}: ${joined}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/solar-libraries.txt "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/solar-library-sources.txt "${sources_text}")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _solar_write_library_graph)
