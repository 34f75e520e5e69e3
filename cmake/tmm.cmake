# Helpers shared by every folder's CMakeLists.txt.
set(TMM_INSTALL_FOLDER ${CMAKE_BINARY_DIR}/TarnovaMM CACHE INTERNAL "")

# tmm_library(name [DEPS lib...]): the sources of src/<name> (not its screens/ folder) as library
# tmm_<name>. A subsystem's screens build into the one screens library instead (src/screens.cmake).
function(tmm_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(tmm_${name} STATIC ${srcs})
  target_include_directories(tmm_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tmm_${name} PUBLIC ${ARG_DEPS})
endfunction()

# tmm_tests(name [DEPS lib...] [LABELS label...]): the tests of tests/<name> as one GoogleTest program.
function(tmm_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(tmm_${name}_tests ${srcs})
  target_include_directories(tmm_${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(tmm_${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(tmm_${name}_tests PRIVATE
    TMM_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    TMM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    TMM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(props "")
  if(ARG_LABELS)
    set(props PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(tmm_${name}_tests DISCOVERY_TIMEOUT 60 ${props})
endfunction()
