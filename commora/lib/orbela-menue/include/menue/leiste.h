// The menu bar of one window. On Linux there is no global bar: the bar is drawn at the top of
// the window as a menu strip, and what the user chooses there comes back in the window's next
// input exactly as from a native bar: command ids, clipboard events or a shortcut's keystroke.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "menue/model.h"
#include "plattform/gui/context.h"

namespace menue {

using plattform::gui::ViewportId;

// How the menu bar reaches the window registry, which lives in the window library above this
// one. Until a registry connects, no host runs and every window counts as active.
struct Register {
  bool (*laeuft)();
  bool (*ist_aktiv)(ViewportId);
  void (*set_aktiv)(ViewportId);
  void (*beenden)();  // queue the program's quit
};
void verbinde(const Register* r);

// The About item runs the program's own about command (true) or shows the standard about box.
extern std::atomic<bool> OWN_ABOUT;

// The clipboard's plain text; tests replace the reader.
using ClipboardReader = std::optional<std::string> (*)();
std::optional<std::string> clipboard_text();
void set_clipboard_reader(ClipboardReader reader);  // nullptr: the system clipboard; test hook

// Records a choice of an item of the shown bar (index in the order of collect()) or of a fixed
// application-menu command, and wakes the window that should take it.
void chosen(const Chosen& c);
void chosen_fixed(const char* id);

// Height of the strip in points, for laying out the window's content below it.
float strip_height();

class MenuBar {
 public:
  // Draws the strip for this frame (ImGui's frame must be open) and records what the user
  // chooses in it.
  void show(plattform::gui::Context& ctx, const Bar& bar);

  // Delivers the recorded choices to this window when it is the active one: clipboard and key
  // events go into the raw input, command ids are returned in the order chosen.
  std::vector<std::string> input(plattform::gui::Context& ctx, ViewportId id,
                                 plattform::gui::RawInput& raw);

  // Whether a menu of the strip is open (the keys belong to it then).
  bool open() const { return open_now_; }

  // Where a title or item of the strip was drawn in the last frame (for scripted clicks).
  std::optional<plattform::gui::Rect> rect(const std::string& label) const;

  // The items of the last shown bar, in tag order (menus left to right, then Help).
  const std::vector<Chosen>& items() const { return items_; }

  // Rebuilds the tag list and the shortcut table when the bar's revision or, without one, its
  // hash changed.
  void remember(const Bar& bar);

 private:
  struct Shortcut {
    KeyEquivalent key;
    Chosen chosen;
  };
  bool shortcut(const plattform::gui::Event& e, std::vector<std::string>& ids) const;
  bool menu_key(const plattform::gui::Event& e);

  std::vector<plattform::gui::Event> pending_;  // key releases for the next frame
  bool drop_text_ = false;  // a shortcut took a key press whose text has not come yet
  // The keyboard's way into the strip (F10, Alt with a title's first letter): the menu to
  // open in the next frame (0 the application menu, then the menus, then Help), and whether
  // the toolkit's keyboard navigation runs for the open menu.
  std::optional<std::size_t> to_open_;
  bool keyboard_ = false;
  bool open_now_ = false;
  std::optional<std::size_t> shown_menu_;  // the menu of the strip open in the last frame
  std::vector<std::string> titles_;  // of the last shown bar, in strip order
  std::vector<Chosen> items_;
  std::vector<Shortcut> shortcuts_;  // enabled items that are not keystrokes, and the app menu's
  std::optional<std::uint64_t> shown_hash_;
  std::uint64_t shown_revision_ = 0;
  // Of the last shown bar, for drawing it without walking its entries each frame: the items
  // in each menu, the menus' ImGui labels and the Help title.
  std::vector<std::size_t> counts_;
  std::vector<std::string> labels_;
  std::string help_;
  std::vector<std::pair<std::string, plattform::gui::Rect>> rects_;
  bool about_ = false;
  std::string about_name_;
};

}  // namespace menue
