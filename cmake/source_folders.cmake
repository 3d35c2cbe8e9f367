# morvel_folder_sources(OUT_VAR folder...): the .cpp files directly in each
# folder (relative to the project), for a target's source list.
function(morvel_folder_sources out_var)
  set(sources)
  foreach(folder ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# morvel_check_source_folders(folder...): fails configuration when a folder of
# the project holds C or C++ sources but is not one of the folders given, so
# that a new folder cannot be left out of the build unnoticed. Build trees
# inside the source tree (any folder with a CMake cache) are not looked into.
function(morvel_check_source_folders)
  set(listed ${ARGN})
  file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
  set(unlisted)
  foreach(entry ${entries})
    set(path ${PROJECT_SOURCE_DIR}/${entry})
    if(NOT IS_DIRECTORY ${path} OR entry MATCHES "^\\." OR EXISTS ${path}/CMakeCache.txt
       OR path STREQUAL PROJECT_BINARY_DIR)
      continue()
    endif()
    # Globbed at every build too, so a folder added later is caught then.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${path}/*.cpp ${path}/*.cc ${path}/*.c)
    foreach(source ${sources})
      get_filename_component(folder ${source} DIRECTORY)
      if(NOT folder IN_LIST listed)
        list(APPEND unlisted ${folder})
      endif()
    endforeach()
  endforeach()
  if(unlisted)
    list(REMOVE_DUPLICATES unlisted)
    list(JOIN unlisted ", " names)
    message(FATAL_ERROR "Folders with sources that the build does not list: ${names}. "
            "Add each to its target's list in CMakeLists.txt (MORVEL_*_DIRS) and to the "
            "layer order in scripts/check_layers.sh.")
  endif()
endfunction()
