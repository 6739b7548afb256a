# Databases: DB1.mdb and DB2.mdb built from the text sources in data/seed.
file(GLOB VANTARO_SEED_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/seed/*.csv)
set(VANTARO_DB1 ${VANTARO_PROGRAM_DIR}/DB1.mdb)
set(VANTARO_DB2 ${VANTARO_PROGRAM_DIR}/DB2.mdb)
add_custom_command(
  OUTPUT ${VANTARO_DB1} ${VANTARO_DB2}
  COMMAND vantaro_dbgen ${CMAKE_SOURCE_DIR}/data/seed ${VANTARO_PROGRAM_DIR}
  DEPENDS vantaro_dbgen ${VANTARO_SEED_FILES}
  COMMENT "Building DB1.mdb and DB2.mdb from data/seed"
  VERBATIM)
add_custom_target(vantaro_databases DEPENDS ${VANTARO_DB1} ${VANTARO_DB2})

# Pictures: the Images folder and the pictures built into the program.
include(${CMAKE_SOURCE_DIR}/tools/artgen/artwork.cmake)

add_custom_target(vantaro_program_data ALL)
add_dependencies(vantaro_program_data vantaro_databases vantaro_images)

# Fonts standing in for the designed faces, bundled beside the program.
set(VANTARO_FONT_FILES
  /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf
  /usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf)
set(VANTARO_BUNDLED_FONTS)
foreach(_font IN LISTS VANTARO_FONT_FILES)
  get_filename_component(_name ${_font} NAME)
  add_custom_command(OUTPUT ${VANTARO_PROGRAM_DIR}/fonts/${_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${_font} ${VANTARO_PROGRAM_DIR}/fonts/${_name}
    DEPENDS ${_font} VERBATIM)
  list(APPEND VANTARO_BUNDLED_FONTS ${VANTARO_PROGRAM_DIR}/fonts/${_name})
endforeach()
add_custom_target(vantaro_fonts DEPENDS ${VANTARO_BUNDLED_FONTS})
add_dependencies(vantaro_program_data vantaro_fonts)
