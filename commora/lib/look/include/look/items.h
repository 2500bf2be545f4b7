// Where the widgets were drawn last, by id path: the scopes open while an item was drawn and
// the item's own key, joined by "/" ("ribbon/Home/Bold"). Tests click and read items by
// these paths; drawing code may ask where a neighbour went. Each item also keeps the window
// (toolkit context) and frame it was drawn in, so that what the latest frame of a window left
// out (a closed popup's rows) can be told from what it drew; nothing is cleared per frame, as
// windows at rest draw none. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/gui/basics.h"

namespace look {

// While it lives, items drawn are noted under `name` inside the scopes already open.
class ItemScope {
 public:
  explicit ItemScope(std::string_view name);
  ~ItemScope();
  ItemScope(const ItemScope&) = delete;
  ItemScope& operator=(const ItemScope&) = delete;
};

// The path `key` is noted under in the scopes open now.
std::string item_path(std::string_view key);
// Notes where the item `key` was drawn, under the scopes open now.
void note_item(std::string_view key, plattform::gui::Rect where);
// Where the item with this path was drawn last.
std::optional<plattform::gui::Rect> item(std::string_view path);
// Where the item with this path was drawn when the latest frame of its window drew it; none
// when that frame left it out. A window's latest frame is the latest one that drew any item. Test hook.
std::optional<plattform::gui::Rect> current_item(std::string_view path);
// The paths noted that start with `prefix`, in order.
std::vector<std::string> items_under(std::string_view prefix);
void forget_items();

}  // namespace look
