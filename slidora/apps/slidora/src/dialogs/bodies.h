// The bodies of the document settings, insert, output and check dialogs, one file per kind
// (dialogs/<kind>.cpp): each draws its title and fields in the modal frame, edits the dialog's
// value in place and answers what the user chose this frame. What a choice does to the window
// is the window's (app/dialog_kinds.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/dialogs.h"
#include "look/look.h"
#include "slidora/model/deck.h"

namespace dialogs {

// [SECTION] What every body shares (docsettings.cpp): the content widths in points, the title
// translated within `width`, a key translated, and the row of a confirming button
// (Enter unless `enter` is false) and "Abbrechen" (Escape).
inline constexpr float BODY_WIDTH = 380;
inline constexpr float WIDE_WIDTH = 460;
inline constexpr float QUERY_WIDTH = 440;
inline constexpr float CHART_DATA_WIDTH = 560;
void title(const look::Palette& l, std::string_view key, float width);
std::string tr(std::string_view key);
std::optional<Choice> confirm_or_cancel(const look::Palette& l, std::string_view confirm, bool enter = true);

// [SECTION] docsettings.cpp
std::optional<Choice> draw(const look::Palette& l, HeaderFooter& d);
// Edits `show`, a copy of the deck's settings; the caller writes it back when it changed.
std::optional<Choice> draw(const look::Palette& l, ShowSetup& d, slidora::model::ShowSetup& show);
std::optional<Choice> draw(const look::Palette& l, RenameSection& d);

// [SECTION] insert.cpp
std::optional<Choice> draw(const look::Palette& l, TableSize& d);
// A click on a character sets `chosen` and confirms.
std::optional<Choice> draw(const look::Palette& l, Symbol& d);

// [SECTION] chart_data.cpp: the grid; Apply is refused while a value is no number.
std::optional<Choice> draw(const look::Palette& l, ChartData& d, plattform::Lang lang);

// [SECTION] print.cpp, picexport.cpp
std::optional<Choice> draw(const look::Palette& l, Print& d);
std::optional<Choice> draw(const look::Palette& l, ExportPictures& d);

// [SECTION] filestore.cpp: "Auf diesem Computer …" answers `other`; `name` is the document's.
std::optional<Choice> draw(const look::Palette& l, SaveWhere& d, std::string_view name);

// [SECTION] access.cpp: "Gehe zu" sets `go` and confirms.
std::optional<Choice> draw(const look::Palette& l, Accessibility& d);

}  // namespace dialogs
