# nozzle_web_sources(<list var> <folder>): in the web build a folder's web/*.cpp are compiled too,
# each in place of the desktop file of the same name, if there is one.
function(nozzle_web_sources var folder)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  set(sources ${${var}})
  file(GLOB web CONFIGURE_DEPENDS ${folder}/web/*.cpp)
  foreach(file ${web})
    get_filename_component(name ${file} NAME)
    list(REMOVE_ITEM sources ${folder}/${name})
    list(APPEND sources ${file})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# nozzle_library(<target> <folders under src> [DEPS <targets...>])
# One static library per source folder (or a list of folders); the include root is src/.
function(nozzle_library target folders)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources)
  foreach(folder ${folders})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    nozzle_web_sources(folder_sources ${PROJECT_SOURCE_DIR}/src/${folder})
    list(APPEND sources ${folder_sources})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()  # a folder of headers only
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} ${scope} GLM_ENABLE_EXPERIMENTAL)
  target_link_libraries(${target} ${scope} ${ARG_DEPS})
endfunction()

set(NOZZLE_TEST_SHUFFLE_SEED 1 CACHE STRING "Seed of the shuffled whole-program test runs (1 to 99999)")

# nozzle_test(<target> <folder under tests> [DEPS <targets...>])
function(nozzle_test target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    NOZZLE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    NOZZLE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/${folder}/data")
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "NOZZLE_TEST_BINARY=$<TARGET_FILE:${target}>")
  # Each case above runs in a process of its own; this runs the whole program once more in one
  # process, in shuffled order, so a test that leans on what another left behind fails here.
  add_test(NAME ${target}_shuffled COMMAND ${target} --gtest_shuffle --gtest_random_seed=${NOZZLE_TEST_SHUFFLE_SEED})
endfunction()
