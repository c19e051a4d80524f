# The drum's physical model and a bare-physics rig of it (tests, benchmarks).
add_library(scenes_drum_model STATIC
  ${CMAKE_CURRENT_LIST_DIR}/drum_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drum_model_meshes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drum_model_rig.cpp
)
target_include_directories(scenes_drum_model PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(scenes_drum_model PUBLIC engine_physics PRIVATE tombola_warnings)
