# The German button pictures: each data/art/button-NAME.svg with its caption swapped for the German of
# po/de.po (and made narrower where the German word needs it), as OUT_DIR/button-NAME-de.svg.
# tiefensang_german_buttons(OUT_DIR VARIABLE): VARIABLE receives their paths, in the order of the names.
# The caller has found Python3's interpreter.
function(tiefensang_german_buttons out_dir variable)
  file(GLOB english_buttons ${PROJECT_SOURCE_DIR}/data/art/button-*.svg)
  set(made)
  foreach(english IN LISTS english_buttons)
    get_filename_component(name ${english} NAME_WE)
    set(german ${out_dir}/${name}-de.svg)
    add_custom_command(OUTPUT ${german}
      COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/translate-svg.py --button ${english} ${german}
              ${PROJECT_SOURCE_DIR}/po/de.po
      DEPENDS ${english} ${PROJECT_SOURCE_DIR}/po/de.po ${PROJECT_SOURCE_DIR}/scripts/translate-svg.py
              ${PROJECT_SOURCE_DIR}/scripts/pofile.py
      VERBATIM)
    list(APPEND made ${german})
  endforeach()
  set(${variable} ${made} PARENT_SCOPE)
endfunction()

# tiefensang_german_picture(ENGLISH GERMAN): another picture (the background) with its texts in German
# where the catalogue has them.
function(tiefensang_german_picture english german)
  add_custom_command(OUTPUT ${german}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/translate-svg.py ${english} ${german}
            ${PROJECT_SOURCE_DIR}/po/de.po
    DEPENDS ${english} ${PROJECT_SOURCE_DIR}/po/de.po ${PROJECT_SOURCE_DIR}/scripts/translate-svg.py
            ${PROJECT_SOURCE_DIR}/scripts/pofile.py
    VERBATIM)
endfunction()
