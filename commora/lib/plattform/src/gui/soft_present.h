// Shows the software rasteriser's picture in an SDL window. On X11 the picture goes onto the
// window itself: SDL's window surface waits for the server at every update, and letters typed
// through a key an input tool remaps for a moment were lost with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "damage.h"

struct SDL_Window;

namespace plattform::gui {

class SoftRenderer;

class SoftPresenter {
 public:
  explicit SoftPresenter(SDL_Window* window);
  ~SoftPresenter();
  SoftPresenter(const SoftPresenter&) = delete;
  SoftPresenter& operator=(const SoftPresenter&) = delete;

  // The rectangles `rects` of the picture onto the screen; `whole`: the screen lost the
  // window's picture, and it gets all of it. On X11 the server keeps a copy of the picture,
  // in which the rows the renderer moved (its `last_shift`) move too: only the rectangles
  // drawn again are sent.
  void show(const SoftRenderer& soft, const std::vector<PixelRect>& rects, bool whole);
  // Whether the screen keeps a copy of the picture, so that the renderer need not.
  bool keeps_picture() const { return display_ != nullptr; }
  // Lets go of the memory shared with the X server while nothing draws.
  void rest();

 private:
  void show_surface(const SoftRenderer& soft, const std::vector<PixelRect>& rects, bool whole);
  void put(const SoftRenderer& soft, PixelRect r);
  bool put_shared(const SoftRenderer& soft, PixelRect r);
  bool share(std::size_t bytes);
  void unshare();
  // Memory shared with a local X server (MIT-SHM): the rectangles resolved straight into it
  // instead of written down the connection, one after the other from `shm_used_` on (the
  // server may still read those before it since the last sync).
  void* shm_ = nullptr;  // XShmSegmentInfo
  std::size_t shm_bytes_ = 0, shm_used_ = 0;
  bool shm_offered_ = false;  // by the server, and not refused yet
  std::uint64_t pixmap_ = 0;  // the server's copy of the picture, 0: none yet
  int pixmap_w_ = 0, pixmap_h_ = 0;
  SDL_Window* window_;
  void* display_ = nullptr;  // X11: the connection, window, visual and graphics context
  std::uint64_t xwindow_ = 0;
  void* visual_ = nullptr;
  void* gc_ = nullptr;
  int depth_ = 0;
};

}  // namespace plattform::gui
