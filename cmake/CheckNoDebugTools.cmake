# cmake -DBINARY=<executable> -P CheckNoDebugTools.cmake
# Fails (and removes the executable, so that it is not shipped by mistake) when the
# executable holds any piece of the developer tools: their class names (type names stay
# in the binary) or the on-screen log's own message.
if(NOT EXISTS "${BINARY}")
  message(FATAL_ERROR "CheckNoDebugTools: ${BINARY} does not exist.")
endif()
file(STRINGS "${BINARY}" found REGEX "DebugManager|DebugUiLogger|HUDFPS|TextField is null" LIMIT_COUNT 1)
if(found)
  file(REMOVE "${BINARY}")
  message(FATAL_ERROR "CheckNoDebugTools: ${BINARY} contains the developer tools (${found}); "
                      "a player's build is made without SKYMERGE_DEBUG_TOOLS.")
endif()
message(STATUS "CheckNoDebugTools: ${BINARY} has no developer tools.")
