# Adds the text assets and fonts of the bundles to the staged bundle sources, from their one source:
#   textdata/Localisation.json   the built-in texts' rows in the list form {"Items":[...]}
#   textdata/FontData.json       the font table as it stands
#   fonts/<TMP font>.ttf         FONT_FILE under the name the font table gives the "TMP" font
file(READ ${DATA_DIR}/Localisation.json localisation)
string(JSON rows GET "${localisation}" LocalisationData)
file(WRITE ${STAGE}/textdata/Localisation.json "{\"Items\":${rows}}")

file(READ ${DATA_DIR}/FontData.json fonts)
file(WRITE ${STAGE}/textdata/FontData.json "${fonts}")
string(JSON count LENGTH "${fonts}" Items)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON type GET "${fonts}" Items ${i} FontType)
  string(JSON name GET "${fonts}" Items ${i} id)
  if(type STREQUAL "TMP")
    if(EXISTS "${FONT_FILE}")
      file(COPY_FILE "${FONT_FILE}" "${STAGE}/fonts/${name}.ttf")
    else()
      message(WARNING "No font file at ${FONT_FILE}: the font \"${name}\" is not packed")
    endif()
  endif()
endforeach()
