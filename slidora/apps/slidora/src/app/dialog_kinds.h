// The document settings, insert, output and check dialogs on the window's side: each kind's
// body, drawn by the dialog pass, and what each choice does to the window's state
// (app/commands/dialogs.cpp). The fields are drawn by dialogs/<kind>.cpp.
#pragma once

#include <optional>
#include <string>

#include "app/app.h"
#include "dialogs/dialogs.h"
#include "look/look.h"
#include "slidora/model/deck.h"

namespace app {

// What an answer leaves: whether the dialog stays open, and the command it hands on.
struct Step {
  bool open = true;
  std::optional<std::string> then{};
};

Step answer(App& a, const dialogs::TableSize& d, dialogs::Choice c);
Step answer(App& a, const dialogs::Symbol& d, dialogs::Choice c);
Step answer(App& a, const dialogs::ChartData& d, dialogs::Choice c);
Step answer(App& a, const dialogs::Print& d, dialogs::Choice c);
Step answer(App& a, const dialogs::ExportPictures& d, dialogs::Choice c);
Step answer(App& a, const dialogs::ShowSetup& d, dialogs::Choice c);
Step answer(App& a, const dialogs::RenameSection& d, dialogs::Choice c);
Step answer(App& a, const dialogs::HeaderFooter& d, dialogs::Choice c);
Step answer(App& a, const dialogs::Accessibility& d, dialogs::Choice c);
Step answer(App& a, const dialogs::SaveWhere& d, dialogs::Choice c);

std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::TableSize& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::Symbol& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::ChartData& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::Print& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::ExportPictures& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::ShowSetup& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::RenameSection& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::HeaderFooter& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::Accessibility& d);
std::optional<dialogs::Choice> body(App& a, const look::Palette& l, dialogs::SaveWhere& d);

// The deck's show settings set to `show` as one undo step; nothing when they are the same.
void set_show(App& a, const slidora::model::ShowSetup& show);
// The header-and-footer dialog as it opens over `deck`: the first footer's text, and each box
// ticked when some slide has one of its kind.
dialogs::HeaderFooter header_footer_of(const slidora::model::Deck& deck);
// Whether a click beside the open dialog closes it: not for chart data, which it would lose.
bool closes_on_backdrop(const dialogs::DialogState& d);

}  // namespace app
