# Writes the build's UTC time ("yyyy-MM-dd_HH:mm") into the shipped text that
# BuildConstants::BuildDate reads. Run at build time with -DOUT=<file>; the file
# is only rewritten when the minute changed, so nothing downstream sees a new
# timestamp on every build.
string(TIMESTAMP now "%Y-%m-%d_%H:%M" UTC)
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL now)
  file(WRITE "${OUT}" "${now}")
endif()
