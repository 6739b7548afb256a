# Pictures, all drawn by vantaro_artgen at build time:
# - the Images folder beside the program: flags, manager portraits, gallery photos, Home background;
# - pictures built into the program (resource prefix /builtin): window and page backgrounds,
#   window icon, cursors, gallery thumbnails and toolbar images.
set(VANTARO_FLAG_DIR /usr/share/iso-flags-png-320x240 CACHE PATH
  "Folder of flag pictures named <iso code>.png (Debian package iso-flags-png-320x240)")
if(NOT EXISTS ${VANTARO_FLAG_DIR}/fr.png)
  message(FATAL_ERROR "No flag pictures in ${VANTARO_FLAG_DIR}: install the package iso-flags-png-320x240 "
                      "or set VANTARO_FLAG_DIR")
endif()

set(_art_builtin_dir ${VANTARO_GENERATED_DIR}/builtin)
set(_art_builtin_files)
# Names with @2x are the twins with twice the pixels that a scaled window or a screen of display
# scale 2 draws from.
foreach(_name window_background.rgb32 page_background.rgb32
              window_background@2x.jpg page_background@2x.jpg
              icon16.png icon32.png icon48.png icon128.png icon256.png icon.svg
              hand.png pencil.png)
  list(APPEND _art_builtin_files ${_art_builtin_dir}/${_name})
endforeach()
# Gallery thumbnails Image1 .. Image39; 23, 25 and 38 are not thumbnails.
foreach(_n RANGE 1 39)
  if(NOT _n EQUAL 23 AND NOT _n EQUAL 25 AND NOT _n EQUAL 38)
    list(APPEND _art_builtin_files ${_art_builtin_dir}/thumbs/Image${_n}.jpg ${_art_builtin_dir}/thumbs/Image${_n}@2x.jpg)
  endif()
endforeach()
# One picture per toolbar key, as the toolbar's table lists them.
set(_toolbar_table ${CMAKE_SOURCE_DIR}/browser/toolbarbuttons.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_toolbar_table})
file(STRINGS ${_toolbar_table} _toolbar_rows REGEX "^ *{Command::[A-Za-z]+, \"[a-z]+\"")
foreach(_row IN LISTS _toolbar_rows)
  string(REGEX MATCH "\"([a-z]+)\"" _ "${_row}")
  list(APPEND _art_builtin_files ${_art_builtin_dir}/toolbar/${CMAKE_MATCH_1}.gif
                                 ${_art_builtin_dir}/toolbar/${CMAKE_MATCH_1}@2x.gif)
endforeach()
set_source_files_properties(${_art_builtin_files} PROPERTIES GENERATED TRUE)

# The stamp lists every file written, the Images folder included.
set(_art_stamp ${VANTARO_GENERATED_DIR}/artwork.stamp)
add_custom_command(
  OUTPUT ${_art_stamp} ${_art_builtin_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:vantaro_artgen>
          --images ${VANTARO_PROGRAM_DIR}/Images
          --builtin ${_art_builtin_dir}
          --flags ${VANTARO_FLAG_DIR}
          --stamp ${_art_stamp}
  DEPENDS vantaro_artgen
  COMMENT "Drawing flags, portraits, photos and the built-in pictures"
  VERBATIM)
add_custom_target(vantaro_images DEPENDS ${_art_stamp})

# Pages of several folders read them; they go into the app library on top, so whatever links the
# whole program (vantaro_core) has them.
qt_add_resources(vantaro_app "vantaro_builtin"
  PREFIX "/builtin"
  BASE ${_art_builtin_dir}
  FILES ${_art_builtin_files}
  OPTIONS --no-compress
  OUTPUT_TARGETS _art_resource_targets)
# rcc needs the pictures first, and the generator's rule must not run in two targets at once:
# order the resource target (and Qt's IDE-only <target>_other_files) after vantaro_images.
foreach(_target IN LISTS _art_resource_targets ITEMS vantaro_app_other_files)
  if(TARGET ${_target})
    add_dependencies(${_target} vantaro_images)
  endif()
endforeach()
