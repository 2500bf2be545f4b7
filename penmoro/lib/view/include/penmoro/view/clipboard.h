// Copy, cut and paste of the editor. A copy puts an HTML page and the plain text on the
// system clipboard and keeps the fragment in the editor; pasting the same text again in the
// window brings the fragment back with its formats, pictures and tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "penmoro/doc/editor.h"
#include "plattform/gui/services.h"

namespace penmoro::view {

// The HTML page of a fragment as it goes on the clipboard.
std::string clipboard_page(const penmoro::doc::Doc& fragment);

// `clipboard` may be null (no system clipboard): the fragment is still kept.
void copy(penmoro::doc::Editor& e, plattform::gui::Clipboard* clipboard);
void cut(penmoro::doc::Editor& e, plattform::gui::Clipboard* clipboard);
void paste(penmoro::doc::Editor& e, std::string_view text);
// The text a paste inserts: the plain text on the clipboard; none without a clipboard or
// text, except that the empty text of this editor's own copy of a picture alone (still on
// the clipboard, told by its page) is the empty text, which brings the picture back.
std::optional<std::string> paste_text(const penmoro::doc::Editor& e, plattform::gui::Clipboard* clipboard);

}  // namespace penmoro::view
