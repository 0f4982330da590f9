# game_testing: the shared world of the game tests (GameTestWorld.h says how to use it).
# Its own file because the full-board benchmarks build their game over it too,
# also in the release build where the tests are off.
add_library(game_testing STATIC ${PROJECT_SOURCE_DIR}/tests/game/testing/GameTestWorld.cpp)
target_include_directories(game_testing PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(game_testing PRIVATE ${PROJECT_WARNINGS})
target_compile_definitions(game_testing PRIVATE PROJECT_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
target_link_libraries(game_testing PUBLIC game_tutorial game_ui game_board game_visuals game_quests game_economy game_common game_persistence game_core
                      engine_testing engine_input engine_render engine_core)
