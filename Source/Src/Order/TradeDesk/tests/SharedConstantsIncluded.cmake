# Every source of libTradeDesk but the module entry includes the shared constants header, so that
# each has its own copies of them. SOURCES: the library's sources, separated by "|".
string(REPLACE "|" ";" sources "${SOURCES}")
set(missing "")
foreach(source IN LISTS sources)
  # The library's own sources only: a unity build lists its generated batches too.
  if(NOT source MATCHES "^src/" OR source MATCHES "ModuleEntry\\.cpp$")
    continue()
  endif()
  file(READ "${SOURCE_DIR}/${source}" text)
  if(NOT text MATCHES "#include \"TradeDesk/CommonKeyDefs\\.h\"")
    list(APPEND missing "${source}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "without the shared constants header: ${missing}")
endif()
