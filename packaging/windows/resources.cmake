# Windows resources of the two programs: icon, version information and the
# manifest (per-monitor DPI aware; UTF-8 as the active code page, so that
# file names such as "Gerät Süd.rkx4a8a" pass through the narrow calls).

set(ZARVO_ICO ${CMAKE_BINARY_DIR}/zarvo-prog.ico)
add_custom_command(OUTPUT ${ZARVO_ICO}
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/windows/make-icon ${ZARVO_ICO}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/zarvo-prog.svg ${PROJECT_SOURCE_DIR}/packaging/windows/make-icon
  COMMENT "Making the Windows icon from the SVG")
add_custom_target(zarvo_ico DEPENDS ${ZARVO_ICO})

# zarvo_windows_resources(TARGET "Description" "original file name")
function(zarvo_windows_resources target description filename)
  set(ZARVO_RC_DESCRIPTION ${description})
  set(ZARVO_RC_FILENAME ${filename})
  set(ZARVO_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(ZARVO_RC_ICON ${ZARVO_ICO})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/app.manifest.in ${ZARVO_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/app.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${ZARVO_ICO};${ZARVO_RC_MANIFEST}")
  add_dependencies(${target} zarvo_ico)
endfunction()
