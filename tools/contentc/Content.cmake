# The build step that writes the shipped bundles from content/.
set(CONTENT_SOURCE_DIR ${PROJECT_SOURCE_DIR}/content)
set(CONTENT_FONT_DIR /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE content_inputs CONFIGURE_DEPENDS
  ${CONTENT_SOURCE_DIR}/*.json ${CONTENT_SOURCE_DIR}/*.txt ${CONTENT_SOURCE_DIR}/shared/CREDITS)
set(content_outputs
  ${GAME_SHIPPED_DIR}/IdlerBundles/maincontent_dragons
  ${GAME_SHIPPED_DIR}/IdlerBundles/maincontent_monsters
  ${GAME_SHIPPED_DIR}/IdlerBundles/maincontent_babydragons
  ${GAME_SHIPPED_DIR}/IdlerBundles/CREDITS
  ${GAME_SHIPPED_DIR}/Resources/avatars/nicknames.txt
  ${CMAKE_BINARY_DIR}/contact-sheets/dragons.png
  ${CMAKE_BINARY_DIR}/contact-sheets/monsters.png
  ${CMAKE_BINARY_DIR}/contact-sheets/babydragons.png)
add_custom_command(
  OUTPUT ${content_outputs}
  COMMAND contentc
    --content ${CONTENT_SOURCE_DIR}
    --fonts ${CONTENT_FONT_DIR}
    --bundles ${GAME_SHIPPED_DIR}/IdlerBundles
    --resources ${GAME_SHIPPED_DIR}/Resources
    --sheets ${CMAKE_BINARY_DIR}/contact-sheets
  DEPENDS contentc ${content_inputs} ${CONTENT_FONT_DIR}/DejaVuSans.ttf ${CONTENT_FONT_DIR}/DejaVuSans-Bold.ttf
  COMMENT "Building content bundles"
  VERBATIM)
add_custom_target(content_bundles ALL DEPENDS ${content_outputs})
