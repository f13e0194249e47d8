# The C++ runtime linked into a program: only what it uses is mapped, and no library of it is
# loaded and relocated at each start. The sanitizers bring their own runtime.
function(korvan_static_runtime target)
  if(NOT KORVAN_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
