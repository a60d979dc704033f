# Adds every listed subfolder that has a CMakeLists.txt, so a layer grows by
# adding a folder.
function(add_existing_subdirectories)
  foreach(sub ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt")
      add_subdirectory(${sub})
    endif()
  endforeach()
endfunction()
