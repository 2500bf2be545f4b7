// The page view's state across frames, one per window: the picture resize in progress, the
// command ids queued for the shell, the link under the pointer, the word of the last
// secondary click, the selected picture's frame, the caret blink and the marks flag.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "penmoro/doc/model.h"
#include "menue/popup.h"
#include "plattform/gui/texture.h"

namespace penmoro::view {

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Box&) const = default;
};

struct Resize {
  Box rect;  // the picture when the drag began
  std::uint64_t corner = 0;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
  float width = 0;
};

struct Spelling {
  std::string word;
  penmoro::doc::Pos start, end;
  std::vector<std::string> suggestions;
};

struct PictureFrame {
  Box rect;
  float max_width = 0;
};

struct ViewState {
  std::optional<Resize> resize;
  std::vector<std::string> commands;
  std::optional<std::string> hovered_link;
  std::optional<std::string> refused_link;  // a link the launcher would not open, until the window tells
  std::optional<Spelling> spelling;
  std::optional<PictureFrame> picture_frame;
  menue::ContextMenu context_menu;  // the document's right-click menu
  std::map<std::uint64_t, plattform::gui::Texture> textures;
  std::map<std::uint64_t, std::uint64_t> texture_frames;  // by hash: the frame that last drew it
  std::uint64_t frames = 0;                                // frames painted
  std::set<std::uint64_t> failed_pictures;  // by hash: drawn as placeholders, never decoded again
  double blink_start = 0;
  bool drag_select = false;
  bool show_marks = false;
  bool focused = false;  // the page view holds keyboard focus
  // Set by each frame: ask the toolkit for another frame after this many seconds (the caret
  // blink, or at once while a resize preview follows the pointer).
  std::optional<double> repaint_in;
  // Set by each frame: the first and last page painted, none when none was.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> shown_pages;
};

}  // namespace penmoro::view
