// Command ids run on the editor: the fixed ids of the command table, then the parameterised
// forms ("para.line.", "style.", "insert.symbol.", "design.watermark.", "design.color.").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "penmoro/doc/editor.h"

namespace penmoro::editor {

// The clipboard belongs to the window; without these the clipboard ids are not handled.
struct Clipboard {
  std::function<void(penmoro::doc::Editor&)> cut, copy;
  std::function<std::optional<std::string>()> text;  // the system clipboard's text
  std::function<void(penmoro::doc::Editor&, std::string_view)> paste;
};

// True when the id is one of the editor's commands, whether or not it changed anything;
// false for an unknown id or an unreadable parameter, which changes and records nothing.
bool run(penmoro::doc::Editor& e, std::string_view id, const Clipboard& clipboard = {});

// Modes of the case commands, and the mode "case.cycle" picks for a text.
std::uint8_t cycle_mode(std::string_view text);

// Paper size in centimetres, the orientation kept.
void set_page_size(penmoro::doc::Editor& e, float width_cm, float height_cm);

// Every fixed id `run` knows, in table order.
std::vector<std::string_view> fixed_ids();

}  // namespace penmoro::editor
