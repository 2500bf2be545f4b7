// Letters typed on a key that an input tool remaps for a moment (xdotool and on-screen
// keyboards bind a spare key to the letter, press it and bind it back). The toolkit looks a
// key's letter up when it reads the event, by then often after the key was bound back: the
// letter is lost, or it is the one of the next binding. A thread of our own reads the keys
// as they come, while the binding still holds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace plattform::gui {

class RemapWatch {
 public:
  // Nullptr without an X display.
  static std::unique_ptr<RemapWatch> start();
  ~RemapWatch();
  RemapWatch(const RemapWatch&) = delete;
  RemapWatch& operator=(const RemapWatch&) = delete;

  // Hears the key presses of this X window too.
  void watch(std::uint64_t window);
  // The text of the press of `keycode` at server time `time` when that key had been remapped
  // on its own; waits a little for the watcher to have read the press.
  std::optional<std::string> text_of(std::uint64_t time, unsigned keycode);

  struct Impl;

 private:
  explicit RemapWatch(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace plattform::gui
