# The hardening Debian builds its packages with: checked string and memory calls, stack protection, and
# relocations resolved and sealed at start. Off under the sanitizers (they bring their own checks) and in
# the browser build (its linker knows none of these).
option(QUORVANE_HARDEN "Build with fortified calls, stack protection and full RELRO" ON)
if(QUORVANE_HARDEN AND NOT QUORVANE_SANITIZE AND NOT QUORVANE_SANITIZE_THREADS AND NOT EMSCRIPTEN)
  # Fortified calls need an optimised build; a Debug build would only warn about it.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
