#include "soft_present.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "plattform/cores.h"
#include "soft_raster.h"

namespace plattform::gui {

namespace {

// The rectangle's rows a few at a time, resolved into a small buffer for any window:
// `put(y, h, rows)` takes rows y to y + h, four bytes a pixel.
template <class Put>
void each_strip(const SoftRenderer& soft, PixelRect r, bool bgr, Put put) {
  constexpr int STRIP = 32;
  const int w = r.x1 - r.x0;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * 4 * STRIP);
  for (int y = r.y0; y < r.y1; y += STRIP) {
    const int h = std::min(STRIP, r.y1 - y);
    soft.resolve_opaque({r.x0, y, r.x1, y + h}, rows.data(), w * 4, bgr);
    put(y, h, rows.data());
  }
}

// The rectangle resolved into `out`; a large one (a picture drawn whole) in bands of rows on
// several threads, which also share the first touch of fresh shared pages.
void resolve_in_bands(const SoftRenderer& soft, PixelRect r, uint8_t* out, int stride) {
  constexpr long PIXELS_A_BAND = 256 * 1024;
  const int rows = r.y1 - r.y0;
  const int bands = static_cast<int>(std::clamp<long>(
      std::min<long>(static_cast<long>(r.x1 - r.x0) * rows / PIXELS_A_BAND, static_cast<long>(plattform::usable_cores())), 1,
      std::max(1, std::min(8, rows))));
  auto band = [&](int b) {
    const int y0 = r.y0 + rows * b / bands, y1 = r.y0 + rows * (b + 1) / bands;
    soft.resolve_opaque({r.x0, y0, r.x1, y1}, out + static_cast<size_t>(y0 - r.y0) * stride, stride, true);
  };
  std::vector<std::thread> workers;
  int b = 1;
  try {
    for (; b < bands; ++b) workers.emplace_back(band, b);
  } catch (const std::system_error&) {
    for (; b < bands; ++b) band(b);  // no thread to be had: the rest here
  }
  band(0);
  for (auto& w : workers) w.join();
}

}  // namespace

SoftPresenter::SoftPresenter(SDL_Window* window) : window_(window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* d = info.info.x11.display;
  XWindowAttributes attrs;
  if (XGetWindowAttributes(d, info.info.x11.window, &attrs) == 0 || attrs.visual == nullptr) return;
  // Bytes blue, green, red and one spare a pixel, as every true-colour X server of 24 bits takes them.
  const Visual* v = attrs.visual;
  if ((attrs.depth != 24 && attrs.depth != 32) || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
      v->blue_mask != 0xFF)
    return;
  GC gc = XCreateGC(d, info.info.x11.window, 0, nullptr);
  if (gc == nullptr) return;
  // Copies from the picture's pixmap are never obscured: no event is wanted for them.
  XSetGraphicsExposures(d, gc, False);
  display_ = d;
  xwindow_ = info.info.x11.window;
  visual_ = attrs.visual;
  depth_ = attrs.depth;
  gc_ = gc;
  shm_offered_ = XShmQueryExtension(d) == True;
}

SoftPresenter::~SoftPresenter() {
  unshare();
  if (pixmap_) XFreePixmap(static_cast<Display*>(display_), static_cast<Pixmap>(pixmap_));
  if (gc_) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
}

namespace {

// An attach the server refuses (a server on another machine) is an error it sends back.
bool attach_refused = false;
int note_refusal(Display*, XErrorEvent*) {
  attach_refused = true;
  return 0;
}

}  // namespace

// A segment of at least `bytes` shared with the server, the last one let go.
bool SoftPresenter::share(std::size_t bytes) {
  unshare();
  auto* d = static_cast<Display*>(display_);
  auto* info = new XShmSegmentInfo{};
  info->shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (info->shmid < 0) {
    delete info;
    shm_offered_ = false;
    return false;
  }
  info->shmaddr = static_cast<char*>(shmat(info->shmid, nullptr, 0));
  info->readOnly = True;
  bool ok = info->shmaddr != reinterpret_cast<char*>(-1);
  if (ok) {
    // Only this connection's errors come back before the sync, and only its own requests' are ours.
    XSync(d, False);
    attach_refused = false;
    auto* before = XSetErrorHandler(note_refusal);
    ok = XShmAttach(d, info) == True;
    XSync(d, False);
    XSetErrorHandler(before);
    ok = ok && !attach_refused;
    if (!ok) shmdt(info->shmaddr);
  }
  // Gone once both sides have let go of it, also if the program ends without doing so.
  shmctl(info->shmid, IPC_RMID, nullptr);
  if (!ok) {
    delete info;
    shm_offered_ = false;
    return false;
  }
  shm_ = info;
  shm_bytes_ = bytes;
  shm_used_ = 0;
  return true;
}

void SoftPresenter::unshare() {
  if (shm_ == nullptr) return;
  auto* d = static_cast<Display*>(display_);
  auto* info = static_cast<XShmSegmentInfo*>(shm_);
  XShmDetach(d, info);
  XSync(d, False);
  shmdt(info->shmaddr);
  delete info;
  shm_ = nullptr;
  shm_bytes_ = shm_used_ = 0;
}

void SoftPresenter::rest() { unshare(); }

// The rectangle through the shared segment; false when there is none to be had.
bool SoftPresenter::put_shared(const SoftRenderer& soft, PixelRect r) {
  if (!shm_offered_) return false;
  auto* d = static_cast<Display*>(display_);
  const int w = r.x1 - r.x0, h = r.y1 - r.y0;
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  if (bytes > shm_bytes_) {
    // Room for a few such rectangles a frame (a megabyte at least, so that a frame's growing
    // rectangles do not each make a new one), never more than the picture.
    const std::size_t picture = static_cast<std::size_t>(soft.width()) * soft.height() * 4;
    const std::size_t room = std::min(picture, std::max<std::size_t>(4 * shm_bytes_, std::size_t{1} << 20));
    if (!share(std::max(bytes, room))) return false;
  }
  if (shm_used_ + bytes > shm_bytes_) {
    // Filled on from where the last rectangle ended, from its start again once the server
    // has read what it was given: when it answers.
    XSync(d, False);
    shm_used_ = 0;
  }
  auto* info = static_cast<XShmSegmentInfo*>(shm_);
  char* at = info->shmaddr + shm_used_;
  resolve_in_bands(soft, r, reinterpret_cast<uint8_t*>(at), w * 4);
  XImage* img = XShmCreateImage(d, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, at, info,
                                static_cast<unsigned>(w), static_cast<unsigned>(h));
  if (img == nullptr) return false;
  if (img->bytes_per_line != w * 4) {
    XDestroyImage(img);
    return false;
  }
  XShmPutImage(d, static_cast<Pixmap>(pixmap_), static_cast<GC>(gc_), img, 0, 0, r.x0, r.y0, static_cast<unsigned>(w),
               static_cast<unsigned>(h), False);
  img->data = nullptr;  // the segment's
  XDestroyImage(img);
  shm_used_ += bytes;
  return true;
}

// The rectangle's resolved pixels into the server's copy of the picture.
void SoftPresenter::put(const SoftRenderer& soft, PixelRect r) {
  if (put_shared(soft, r)) return;
  auto* d = static_cast<Display*>(display_);
  const int w = r.x1 - r.x0;
  each_strip(soft, r, true, [&](int y, int h, uint8_t* rows) {
    XImage* img = XCreateImage(d, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                               reinterpret_cast<char*>(rows), static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
    if (img == nullptr) return;
    XPutImage(d, static_cast<Pixmap>(pixmap_), static_cast<GC>(gc_), img, 0, 0, r.x0, y, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
    img->data = nullptr;  // the rows are ours
    XDestroyImage(img);
  });
}

void SoftPresenter::show(const SoftRenderer& soft, const std::vector<PixelRect>& rects, bool whole) {
  if (display_ == nullptr) {
    show_surface(soft, rects, whole);
    return;
  }
  auto* d = static_cast<Display*>(display_);
  const int fw = soft.width(), fh = soft.height();
  if (fw <= 0 || fh <= 0) return;
  const PixelRect all{0, 0, fw, fh};
  auto inside = [&](PixelRect r) {
    return PixelRect{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, fw), std::min(r.y1, fh)};
  };
  bool fresh = false;
  if (pixmap_ == 0 || pixmap_w_ != fw || pixmap_h_ != fh) {
    if (pixmap_) XFreePixmap(d, static_cast<Pixmap>(pixmap_));
    pixmap_ = XCreatePixmap(d, static_cast<Window>(xwindow_), static_cast<unsigned>(fw), static_cast<unsigned>(fh),
                            static_cast<unsigned>(depth_));
    pixmap_w_ = fw;
    pixmap_h_ = fh;
    fresh = true;
  }
  // The copy follows the picture: the moved rows first, as the renderer moved them (the
  // rectangles share their columns and are copied from the far end), then what was drawn.
  const Shift& shift = soft.last_shift();
  std::vector<PixelRect> moved;
  if (!fresh && shift.dy != 0) {
    moved = shift.to;
    const bool columns = std::all_of(moved.begin(), moved.end(), [&](const PixelRect& r) {
      return r.x0 == moved[0].x0 && r.x1 == moved[0].x1;
    });
    std::sort(moved.begin(), moved.end(), [&](const PixelRect& p, const PixelRect& q) {
      return shift.dy > 0 ? p.y0 > q.y0 : p.y0 < q.y0;
    });
    for (const PixelRect& m : moved) {
      const PixelRect r = inside(m);
      if (r.empty()) continue;
      if (columns) {
        XCopyArea(d, static_cast<Pixmap>(pixmap_), static_cast<Pixmap>(pixmap_), static_cast<GC>(gc_), r.x0, r.y0 - shift.dy,
                  static_cast<unsigned>(r.x1 - r.x0), static_cast<unsigned>(r.y1 - r.y0), r.x0, r.y0);
      } else {
        put(soft, r);  // rectangles of other columns could overwrite each other's rows
      }
    }
  }
  // All of the picture from the samples when they hold it and the copy needs it; else the
  // copy holds the rest already.
  const bool from_samples = (whole || fresh) && soft.holds_whole();
  const std::vector<PixelRect> everything{all};
  for (const PixelRect& c : from_samples ? everything : rects) {
    const PixelRect r = inside(c);
    if (r.empty()) continue;
    if (from_samples || std::find(moved.begin(), moved.end(), c) == moved.end()) put(soft, r);
    if (!whole)
      XCopyArea(d, static_cast<Pixmap>(pixmap_), static_cast<Window>(xwindow_), static_cast<GC>(gc_), r.x0, r.y0,
                static_cast<unsigned>(r.x1 - r.x0), static_cast<unsigned>(r.y1 - r.y0), r.x0, r.y0);
  }
  if (whole)
    XCopyArea(d, static_cast<Pixmap>(pixmap_), static_cast<Window>(xwindow_), static_cast<GC>(gc_), 0, 0,
              static_cast<unsigned>(fw), static_cast<unsigned>(fh), 0, 0);
  XFlush(d);
}

void SoftPresenter::show_surface(const SoftRenderer& soft, const std::vector<PixelRect>& rects, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->pixels == nullptr) return;
  std::vector<SDL_Rect> shown;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (PixelRect r : rects) {
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, surface->w), std::min(r.y1, surface->h)};
    if (r.empty()) continue;
    const int w = r.x1 - r.x0;
    const int bpp = surface->format->BytesPerPixel;
    each_strip(soft, r, false, [&](int y, int h, uint8_t* rows) {
      auto* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch +
                  static_cast<size_t>(r.x0) * bpp;
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rows, w * 4, surface->format->format, dst, surface->pitch);
    });
    shown.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole || shown.empty()) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
  }
}

}  // namespace plattform::gui
