# Debian's hardening flags, as `DEB_BUILD_MAINT_OPTIONS=hardening=+all
# dpkg-buildflags` gives them on Debian 12: stack protector, format checks,
# fortified libc calls, read-only relocations bound at start-up. Executables
# are position independent already (Debian's compilers default to PIE). A
# distribution that passes its own flags may switch these off.

option(KORRIMO_HARDENING "Build with Debian's hardening flags" ON)
if(KORRIMO_HARDENING)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # The fortified calls need the optimiser; glibc warns without it, which
  # -Werror would turn into a failed Debug build.
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
