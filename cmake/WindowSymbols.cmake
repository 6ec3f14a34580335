# Writes the linker's dynamic list for the program: every symbol the window module takes from it
# (its undefined ones) and the shared definitions (inline and template statics, type information)
# the module holds a copy of, so that both use the program's one. Run as
#   cmake -DNM=<nm> -DMODULE=<orvanta-window.so> -DOUT=<list> -P WindowSymbols.cmake
execute_process(COMMAND ${NM} -D ${MODULE} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the symbols of ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(list "{\n")
foreach(line ${lines})
  # "                 U name" or "0000000000001234 W name": ours are C++ names; the libraries' (SDL,
  # the C library, versioned ones) are not.
  if(line MATCHES "^[0-9a-f ]+ ([UWVu]) (_Z[^ @]+)$")
    string(APPEND list "  ${CMAKE_MATCH_2};\n")
  endif()
endforeach()
string(APPEND list "};\n")
file(WRITE ${OUT}.new "${list}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
