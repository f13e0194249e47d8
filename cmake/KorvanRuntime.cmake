# How the programs are linked outside the sanitizer build (the sanitizers bring their own
# runtime). The C++ runtime is linked in, so only what a program uses is mapped and no library of
# it is loaded and relocated at each start; each function and datum has its own section, so the
# link keeps only what a program reaches and less of its text is paged in.
if(NOT KORVAN_SANITIZE)
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

function(korvan_static_runtime target)
  if(NOT KORVAN_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  endif()
endfunction()
