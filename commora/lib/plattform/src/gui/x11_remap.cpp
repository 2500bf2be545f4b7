#include "x11_remap.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "plattform/utf8.h"

namespace plattform::gui {

namespace {

// A layout switch remaps all keys at once; a tool binding a letter touches one or two.
constexpr int most_keys_of_a_remap = 4;
constexpr std::size_t kept_presses = 64;

}  // namespace

struct RemapWatch::Impl {
  struct Press {
    std::uint64_t time;
    unsigned keycode;
    std::string text;
  };

  Display* display = nullptr;
  std::array<int, 2> wake{-1, -1};
  std::thread thread;

  std::mutex mutex;
  std::condition_variable heard;
  std::vector<std::uint64_t> to_watch;
  bool stop = false;
  bool gone = false;
  std::uint64_t last_time = 0;  // of the last press read
  std::deque<Press> presses;
  std::bitset<256> remapped;  // the watcher's own; read on its thread only
  bool any_remapped = false;

  void run() {
    const int fd = ConnectionNumber(display);
    {
      // Xlib loads the keyboard description at its first lookup and only then hears of
      // remappings; a lookup now has it hear the first one.
      XEvent probe{};
      probe.xkey.type = KeyPress;
      probe.xkey.display = display;
      int lowest = 8, highest = 255;
      XDisplayKeycodes(display, &lowest, &highest);
      probe.xkey.keycode = static_cast<unsigned>(lowest);
      KeySym sym = NoSymbol;
      std::array<char, 32> ignored{};
      XLookupString(&probe.xkey, ignored.data(), static_cast<int>(ignored.size()), &sym, nullptr);
    }
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        for (std::uint64_t w : to_watch) select_presses(w);
        to_watch.clear();
      }
      XFlush(display);
      while (XPending(display) > 0) {
        XEvent ev;
        XNextEvent(display, &ev);
        if (ev.type == MappingNotify) {
          XRefreshKeyboardMapping(&ev.xmapping);
          if (ev.xmapping.request == MappingKeyboard && ev.xmapping.count <= most_keys_of_a_remap)
            for (int k = ev.xmapping.first_keycode; k < ev.xmapping.first_keycode + ev.xmapping.count; ++k)
              if (k >= 0 && k < 256) remapped.set(static_cast<std::size_t>(k));
          std::lock_guard lock(mutex);
          any_remapped = remapped.any();
        } else if (ev.type == KeyPress) {
          std::optional<Press> press;
          if (ev.xkey.keycode < 256 && remapped.test(ev.xkey.keycode)) {
            KeySym sym = NoSymbol;
            std::array<char, 32> ignored{};
            XLookupString(&ev.xkey, ignored.data(), static_cast<int>(ignored.size()), &sym, nullptr);
            const std::uint32_t c = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(sym));
            if (c >= 0x20 && c != 0x7F) press = Press{ev.xkey.time, ev.xkey.keycode, encode_utf8(std::u32string(1, static_cast<char32_t>(c)))};
          }
          std::lock_guard lock(mutex);
          last_time = ev.xkey.time;
          if (press) {
            presses.push_back(std::move(*press));
            if (presses.size() > kept_presses) presses.pop_front();
          }
          heard.notify_all();
        }
      }
      std::array<pollfd, 2> fds{pollfd{fd, POLLIN, 0}, pollfd{wake[0], POLLIN, 0}};
      if (poll(fds.data(), fds.size(), -1) < 0) continue;
      if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) break;
      if ((fds[1].revents & POLLIN) != 0) {
        std::array<char, 64> drain{};
        while (read(wake[0], drain.data(), drain.size()) > 0) {
        }
      }
    }
    std::lock_guard lock(mutex);
    gone = true;
    heard.notify_all();
  }

  // The window may be gone by now. Xlib would hand the error to the process-wide handler,
  // whose default ends the program; a checked request returns it here instead.
  void select_presses(std::uint64_t window) const {
    xcb_connection_t* c = XGetXCBConnection(display);
    const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
    const xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(c, static_cast<xcb_window_t>(window), XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_request_check(c, cookie));
  }

  void poke() const {
    const char c = 1;
    [[maybe_unused]] auto n = write(wake[1], &c, 1);
  }
};

RemapWatch::RemapWatch(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<RemapWatch> RemapWatch::start() {
  auto impl = std::make_unique<Impl>();
  impl->display = XOpenDisplay(nullptr);
  if (impl->display == nullptr) return nullptr;
  if (pipe2(impl->wake.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    XCloseDisplay(impl->display);
    return nullptr;
  }
  Impl* raw = impl.get();
  impl->thread = std::thread([raw] { raw->run(); });
  return std::unique_ptr<RemapWatch>(new RemapWatch(std::move(impl)));
}

RemapWatch::~RemapWatch() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  impl_->poke();
  impl_->thread.join();
  XCloseDisplay(impl_->display);
  close(impl_->wake[0]);
  close(impl_->wake[1]);
}

void RemapWatch::watch(std::uint64_t window) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->to_watch.push_back(window);
  }
  impl_->poke();
}

std::optional<std::string> RemapWatch::text_of(std::uint64_t time, unsigned keycode) {
  std::unique_lock lock(impl_->mutex);
  // A watcher that hears no presses (its windows not selected yet) has nothing to say.
  if (impl_->last_time == 0 && !impl_->any_remapped) return std::nullopt;
  // The watcher reads the same presses, usually long before the toolkit does. Waiting for it
  // also covers the first remapping, which it hears just before this press.
  // Before any remapping a press is waited for more briefly, so that a window the watcher
  // missed costs each key little.
  impl_->heard.wait_for(lock, std::chrono::milliseconds(impl_->any_remapped ? 100 : 25),
                        [&] { return impl_->gone || impl_->last_time >= time; });
  // Until a tool remaps a key, the toolkit's own lookup is right.
  if (!impl_->any_remapped) return std::nullopt;
  auto& presses = impl_->presses;
  for (auto it = presses.begin(); it != presses.end(); ++it) {
    if (it->time == time && it->keycode == keycode) {
      std::string text = std::move(it->text);
      presses.erase(it);
      return text;
    }
  }
  return std::nullopt;
}

}  // namespace plattform::gui
