# Writes share/doc/brevant/copyright in Debian's machine-readable format
# from the project's LICENSE, so the two cannot disagree.
# Run as: cmake -DLICENSE=... -DOUTPUT=... -P copyright.cmake
file(STRINGS "${LICENSE}" lines)
set(notice "")
set(body "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(notice "${CMAKE_MATCH_1}")
  elseif(notice STREQUAL "")
    continue()  # the title line before the notice
  elseif(line STREQUAL "")
    string(APPEND body " .\n")
  else()
    string(APPEND body " ${line}\n")
  endif()
endforeach()
if(notice STREQUAL "")
  message(FATAL_ERROR "${LICENSE} has no line 'Copyright (c) ...'")
endif()
string(REGEX REPLACE "^ \\.\n" "" body "${body}")  # the empty line after the notice

file(WRITE "${OUTPUT}.tmp"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Brevant

Files: *
Copyright: ${notice}
License: Expat

License: Expat
${body}")
# Only a changed text touches the file, so nothing rebuilds without need.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
