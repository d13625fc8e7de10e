# SPDX-License-Identifier: MIT
# cmake -DINPUT=<text file> -DOUTPUT=<file.inc> -P EmbedText.cmake
# Writes the text as a C++ raw string literal, to be #included where a literal goes.
file(READ "${INPUT}" text)
set(delimiter "LUMENTO_EMBEDDED")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter ${delimiter}")
endif()
file(WRITE "${OUTPUT}.tmp" "R\"${delimiter}(${text})${delimiter}\"\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
