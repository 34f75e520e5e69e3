# The screens library: every subsystem's screens (src/<subsystem>/screens/*.cpp) in one library
# standing on every engine library and the UI layer, so a screen opens any other by its class.
file(GLOB tmm_screen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/screens/*.cpp)
add_library(tmm_screens STATIC ${tmm_screen_sources})
target_include_directories(tmm_screens PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tmm_screens PUBLIC tmm_ui)
foreach(dir IN LISTS TMM_ENGINE_DIRS)
  if(TARGET tmm_${dir})
    target_link_libraries(tmm_screens PUBLIC tmm_${dir})
  endif()
endforeach()
