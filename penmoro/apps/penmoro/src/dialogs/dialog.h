// The modal dialogs a window shows over its document, one at a time: what each keeps while
// it is open. The floating panels (About, Settings, Find and Replace, Spelling) stay open
// beside the document and beside a dialog, so they are not among them.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "dialogs/logic.h"
#include "penmoro/doc/model.h"

namespace dialogs {

struct WordCount {};
struct Paragraph {};
struct Shortcuts {};
// Open from Orbela: the list is the window's `cloud_files`.
struct CloudList {};
// Whether to save the changes of a closing window.
struct SaveQuestion {};
// The text and the address being edited.
struct Link : std::pair<std::string, std::string> {
  using pair::pair;
};
// The title and the author being edited.
struct Properties : std::pair<std::string, std::string> {
  using pair::pair;
};
// The whole format being edited.
struct Font : penmoro::doc::CharFormat {};

using Dialog = std::variant<WordCount, Paragraph, Shortcuts, CloudList, SaveQuestion, Link, Properties, Font,
                            WatermarkDialog, PrintDialog>;

}  // namespace dialogs
