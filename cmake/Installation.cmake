# `cmake --install <build> --prefix <installation>` lays out the whole product as an installation
# has it: the terminal (here its host programs), the updater and the log tool in bin/, every library
# of ours they link or load in lib/, each found from the program's or library's own folder
# ($ORIGIN), so the installation can be moved and the build tree removed; a starter sys/ of sample
# settings where the installation has none yet, the samples again under share/, and the pages.

# The programs of an installation, and the modules the terminal loads at run time.
set(tk_installed_programs TerminalHost KsBridgeHost PatchWarden LogCourier)
set(tk_loaded_modules TradeDesk PlotPane)

# tk_collect_shared_libraries(<out-var> <target>...): the project's own shared libraries the targets
# link, directly or through others, the targets themselves when they are such libraries.
function(tk_collect_shared_libraries out_var)
  set(pending ${ARGN})
  set(seen)
  set(found)
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      list(APPEND found ${target})
    endif()
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      # $<LINK_ONLY:name> still links name; other expressions name no target of ours.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

function(tk_add_installation)
  foreach(target ${tk_installed_programs} ${tk_loaded_modules})
    if(NOT TARGET ${target})
      message(FATAL_ERROR "The installation lists ${target}, which the build does not make")
    endif()
  endforeach()
  tk_collect_shared_libraries(libraries ${tk_installed_programs} ${tk_loaded_modules})
  set_target_properties(${tk_installed_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
  set_target_properties(${libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${tk_installed_programs} RUNTIME DESTINATION bin)
  install(TARGETS ${libraries} LIBRARY DESTINATION lib)

  set(samples ${PROJECT_SOURCE_DIR}/Tools/PatchWarden2/samples)
  install(FILES ${samples}/Version.ini ${samples}/PatchWarden.xml ${samples}/update.xml
    DESTINATION share/tk-terminal/samples)
  # The starter settings: written only where the installation has none, so that installing again
  # over an installation keeps the settings its user made its own.
  foreach(file Version.ini PatchWarden.xml)
    install(CODE "
      set(starter \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/sys/${file}\")
      if(EXISTS \"\${starter}\" OR IS_SYMLINK \"\${starter}\")
        message(STATUS \"Kept: \${starter}\")
      else()
        file(INSTALL \"${samples}/${file}\" DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/sys\")
      endif()")
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/tk-terminal)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION share/doc/tk-terminal/docs FILES_MATCHING PATTERN "*.md")
endfunction()
