# morvel_embed(OUT_VAR file symbol): compiles a file's bytes into the program as
#   extern const unsigned char symbol[]; extern const std::size_t symbol_size;
# so that the binary carries its own resources.
function(morvel_embed out_var file symbol)
  set(gen ${PROJECT_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${gen}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${gen} -DSYMBOL=${symbol}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_file.cmake
    DEPENDS ${file} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_file.cmake
    COMMENT "Embedding ${file}")
  set(${out_var} ${gen} PARENT_SCOPE)
endfunction()
