# The product's version, kept in the file VERSION at the root of the tree ("major.minor"),
# and the version resource that Windows shows in a module's file properties.
file(STRINGS ${CMAKE_SOURCE_DIR}/VERSION ZEDO_VERSION LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/VERSION)
if(NOT ZEDO_VERSION MATCHES "^([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "VERSION must hold major.minor, not '${ZEDO_VERSION}'")
endif()
set(ZEDO_VERSION_MAJOR ${CMAKE_MATCH_1})
set(ZEDO_VERSION_MINOR ${CMAKE_MATCH_2})

# zedo_version_resource(TARGET target FILE_NAME name DESCRIPTION text)
# Compiles a VERSIONINFO resource into target: file and product version ZEDO_VERSION,
# product name "ZEDO Remote", the given file description and original file name.
function(zedo_version_resource)
  cmake_parse_arguments(ARG "" "TARGET;FILE_NAME;DESCRIPTION" "" ${ARGN})
  set(ZEDO_MODULE_FILE_NAME ${ARG_FILE_NAME})
  set(ZEDO_MODULE_DESCRIPTION ${ARG_DESCRIPTION})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version_info.rc.in ${rc} @ONLY)
  target_sources(${ARG_TARGET} PRIVATE ${rc})
endfunction()
