# Writes a C++ source that holds the bytes of the pictures the image list LIST
# names for the program (its "program" entries, in the list's order), found in
# FOLDER, from the template TEMPLATE into OUTPUT: @PICTURE_BYTES@ becomes one
# array of bytes for each picture, @PICTURE_LIST@ the list of them as
# {bytes, size} pairs. Only the listed pictures are taken: one the list no
# longer names (a size dropped or renamed) may still lie in FOLDER from an
# earlier build. OUTPUT is written only when it changes, so the program is
# built again only for new pictures.
#   cmake -DLIST=images.txt -DFOLDER=dir -DTEMPLATE=file.cpp.in -DOUTPUT=file.cpp -P ProgramPictures.cmake
file(STRINGS ${LIST} _entries REGEX "^program ")
set(_pictures "")
foreach(_entry ${_entries})
  string(REGEX MATCH "^program ([^ ]+)" _match "${_entry}")
  if(NOT EXISTS ${FOLDER}/${CMAKE_MATCH_1})
    message(FATAL_ERROR "${LIST} names ${CMAKE_MATCH_1}, which is not in ${FOLDER}")
  endif()
  list(APPEND _pictures ${FOLDER}/${CMAKE_MATCH_1})
endforeach()
if(NOT _pictures)
  message(FATAL_ERROR "${LIST} names no program pictures")
endif()
set(PICTURE_BYTES "")
set(PICTURE_LIST "")
set(_index 0)
foreach(_picture ${_pictures})
  math(EXPR _index "${_index} + 1")
  get_filename_component(_name ${_picture} NAME)
  file(READ ${_picture} _hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  # Sixteen bytes a line.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " _bytes "${_bytes}")
  string(APPEND PICTURE_BYTES "// ${_name}\nconst unsigned char kPicture${_index}[] = {\n    ${_bytes}};\n")
  string(APPEND PICTURE_LIST "{kPicture${_index}, sizeof kPicture${_index}}, ")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
