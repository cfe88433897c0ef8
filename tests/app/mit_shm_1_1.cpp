// Preloaded into the program, makes the X server look as if it offered
// MIT-SHM 1.1: no memory passed by descriptor, segments named by their SysV
// number only, as with servers from before 1.2.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>

extern "C" Bool XShmQueryVersion(Display* display, int* major, int* minor, Bool* pixmaps) {
  using Query = Bool (*)(Display*, int*, int*, Bool*);
  static const auto real = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XShmQueryVersion"));
  if (real == nullptr || real(display, major, minor, pixmaps) == False) return False;
  if (*major > 1 || (*major == 1 && *minor > 1)) *major = 1, *minor = 1;
  return True;
}
