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

# Words a layer must not use: a program-wide state (the window program hands its
# windows a context instead), message boxes below the windows, lookups of widgets by
# name anywhere.
set(banned_image   "AppState" "ShowMsg" "QMessageBox")
set(banned_core    "AppState")
set(banned_link    "AppState" "ShowMsg" "QMessageBox" "LangTexts")
set(banned_report  "AppState" "ShowMsg" "QMessageBox")
set(banned_widgets "AppState")
set(banned_editors "AppState")
set(banned_cli     "AppState")
set(banned_all    "findChild")

set(layers image core link report widgets editors shell app cli)
set(problems "")
foreach(layer ${layers})
  file(GLOB files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      # "x/..." names a folder of src/, and so does <x/...> when x is one of ours
      # (<sys/...> and the like are the system's); a path climbing out with ../ is
      # never allowed, as it could reach any folder.
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
        set(included "${CMAKE_MATCH_1}")
        if(included MATCHES "(^|/)\\.\\./")
          string(APPEND problems "${file}:${number}: ${layer} includes ${included} through ../\n")
        elseif(included MATCHES "^([a-z]+)/")
          set(folder "${CMAKE_MATCH_1}")
          list(FIND layers "${folder}" ours)
          list(FIND allowed_${layer} "${folder}" found)
          if(found EQUAL -1 AND (ours GREATER -1 OR line MATCHES "^[ \t]*#[ \t]*include[ \t]*\""))
            string(APPEND problems "${file}:${number}: ${layer} includes ${folder}\n")
          endif()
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
