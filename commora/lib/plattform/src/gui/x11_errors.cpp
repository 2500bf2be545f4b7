#include "x11_errors.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace plattform::gui {

namespace {

std::atomic<XErrorHandler> next_handler{nullptr};
// The dialogs' toolkit's connection and its handler, which keeps the toolkit's own error traps.
std::atomic<Display*> toolkit_display{nullptr};
std::atomic<XErrorHandler> toolkit_handler{nullptr};
std::atomic<int> dropped{0};
thread_local bool inside = false;

int on_x_error(Display* display, XErrorEvent* error) {
  if (XErrorHandler toolkit = toolkit_handler.load(); toolkit && display == toolkit_display.load())
    return toolkit(display, error);
  if (error->error_code == BadWindow) {
    if (dropped.fetch_add(1) == 0)
      std::fprintf(stderr, "X: request %d to a window that is gone (0x%lx), ignored\n",
                   static_cast<int>(error->request_code), static_cast<unsigned long>(error->resourceid));
    return 0;
  }
  // A handler further down that hands the error back to us must not loop.
  XErrorHandler next = next_handler.load();
  if (inside || next == nullptr) return 0;
  inside = true;
  const int r = next(display, error);
  inside = false;
  return r;
}

}  // namespace

void filter_x_errors() {
  XErrorHandler current = XSetErrorHandler(on_x_error);
  if (current != on_x_error) next_handler = current;
}

void filter_x_errors_after_toolkit(_XDisplay* display) {
  XErrorHandler current = XSetErrorHandler(on_x_error);
  if (current == on_x_error) return;
  toolkit_handler = current;
  toolkit_display = display;
  next_handler = current;
}

int dropped_x_errors() { return dropped.load(); }

}  // namespace plattform::gui
