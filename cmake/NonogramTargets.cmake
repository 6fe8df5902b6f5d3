# Helpers shared by the layer libraries, the tests and the tools.

# Our own code builds without warnings.
# (The fuzz build uses another compiler, whose extra warnings must not stop it.)
function(nonogram_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(NONOGRAM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One static library per layer, made of every .cpp under its folder (except the
# files that must live in the executable, and the folders below it that are
# layers of their own, made before it). A layer with no sources yet is an
# interface library, so the layers above it still link.
function(nonogram_layer name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(f ${NONOGRAM_EXE_ONLY})
    list(REMOVE_ITEM _sources ${f})
  endforeach()
  get_property(_layer_dirs GLOBAL PROPERTY NONOGRAM_LAYER_DIRS)
  foreach(_layer_dir ${_layer_dirs})
    foreach(f ${_sources})
      string(FIND "${f}" "${_layer_dir}/" _at)
      if(_at EQUAL 0)
        list(REMOVE_ITEM _sources ${f})
      endif()
    endforeach()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY NONOGRAM_LAYER_DIRS ${dir})
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    nonogram_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
