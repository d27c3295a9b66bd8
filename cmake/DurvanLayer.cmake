# durvan_layer(<target> <file>...)
# Adds the files, named from src/, to the target, and gives the target an
# include root of its own that holds links to just these headers. A layer sees
# its own headers and, through what it links, those of the layers below it, so
# an include of a higher layer's header does not build. A header left out of
# the list cannot be included.
function(durvan_layer target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(file IN LISTS ARGN)
    set(path ${PROJECT_SOURCE_DIR}/src/${file})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${target}: no such file src/${file}")
    endif()
    target_sources(${target} PRIVATE ${path})
    if(file MATCHES "\\.h$")
      get_filename_component(folder ${root}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${path} ${root}/${file} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
