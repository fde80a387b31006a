# Checks that the source folders include only downwards. Run by the build (target
# ze4k_layers) with -DSOURCE_DIR=<src>; any include of a folder that is not below the
# including one, or any of the few things a layer must not do, stops the build with
# the file and line.
#
#   image < core < link < report < widgets < editors < shell < app
#   cli sits on report, link, core and image; it uses no window.

set(allowed_image   image)
set(allowed_core    image core)
set(allowed_link    image core link)
set(allowed_report  image core report)
set(allowed_widgets image core link report widgets)
set(allowed_editors image core link report widgets editors)
set(allowed_shell   image core link report widgets editors shell)
set(allowed_app     image core link report widgets editors shell app)
set(allowed_cli     image core link report cli)

# Words a layer must not use: the window program's state below the windows, message
# boxes below the windows, lookups of widgets by name anywhere.
set(banned_image  "AppState" "ShowMsg" "QMessageBox")
set(banned_link   "AppState" "ShowMsg" "QMessageBox" "LangTexts")
set(banned_report "AppState" "ShowMsg" "QMessageBox")
set(banned_cli    "AppState")
set(banned_all    "findChild")

set(problems "")
foreach(layer image core link report widgets editors shell app cli)
  file(GLOB files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/")
        list(FIND allowed_${layer} "${CMAKE_MATCH_1}" found)
        if(found EQUAL -1)
          string(APPEND problems "${file}:${number}: ${layer} includes ${CMAKE_MATCH_1}\n")
        endif()
      endif()
      foreach(word ${banned_${layer}} ${banned_all})
        if(line MATCHES "(^|[^A-Za-z0-9_])${word}")
          string(APPEND problems "${file}:${number}: ${word} in ${layer}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Layers broken:\n${problems}")
endif()
