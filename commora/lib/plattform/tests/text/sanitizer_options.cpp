// Leak suppressions for the GUI text tests (the same as the GUI layer's own tests use).
#include <dlfcn.h>

#include <initializer_list>

// Mesa's driver is unloaded at exit, which leaves its leaks without a module name; keeping
// it loaded lets the suppressions below recognise them.
namespace {
[[maybe_unused]] const bool driver_pinned = [] {
  for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0"})
    dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
  return true;
}();
}  // namespace

// Leaks inside the system's X11, D-Bus and Mesa libraries are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libfontconfig.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libSDL2\n";
}
