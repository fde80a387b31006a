# What makes a build from scratch short: Qt's headers parsed once per group of targets
# (precompiled headers), the sources of a library compiled a handful at a time (unity
# batches), and a fast linker where there is one.

option(ZE4K_UNITY "Compile each library's sources in batches (unity build)" ON)
option(ZE4K_PCH "Precompile the Qt headers" ON)

# lld links the many test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZE4K_HAVE_LLD)
if(ZE4K_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The Qt headers of each layer. A target's precompiled headers hold only Qt's and the
# standard library's, never the project's own, so that a change in src/ rebuilds no
# more than the sources that include what changed.
set(ZE4K_PCH_CORE <QtCore/QtCore> <functional> <optional> <array> <vector> <algorithm>)
set(ZE4K_PCH_GUI ${ZE4K_PCH_CORE} <QtGui/QtGui>)
set(ZE4K_PCH_WIDGETS ${ZE4K_PCH_GUI} <QtWidgets/QtWidgets>)
set(ZE4K_PCH_SHELL ${ZE4K_PCH_WIDGETS} <QtPrintSupport/QtPrintSupport>)

# ze4k_speed_up(TARGET HEADERS_VAR): unity batches and precompiled headers for a library.
function(ze4k_speed_up target headers)
  if(ZE4K_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  if(ZE4K_PCH)
    target_precompile_headers(${target} PRIVATE ${${headers}})
  endif()
endfunction()

# ze4k_shared_pch(TARGET HOLDER HEADERS_VAR LIBRARIES...): TARGET takes the precompiled
# headers of HOLDER, a target made on first use that links the same libraries (so that
# both compile with the same definitions) and precompiles HEADERS once for all of them.
function(ze4k_shared_pch target holder headers)
  if(NOT ZE4K_PCH)
    return()
  endif()
  if(NOT TARGET ${holder})
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${holder}.cpp "// precompiled headers only\n")
    add_library(${holder} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${holder}.cpp)
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${holder} PRIVATE ${ARGN})
    target_include_directories(${holder} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_precompile_headers(${holder} PRIVATE ${${headers}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()
