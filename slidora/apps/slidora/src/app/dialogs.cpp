// The window's one modal dialog: each kind's body and what its buttons do.
#include "app/dialogs.h"
#include "app/cloud.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/dialog_kinds.h"
#include "slidora/doc/utils.h"
#include "slidora/i18n/i18n.h"
#include "look/dialog.h"
#include "look/controls.h"
#include "look/items.h"
#include "slidora/model/shape.h"
#include "search/command_search.h"
#include "slidora/ui/show.h"

namespace app {

namespace {

using dialogs::Choice;

constexpr float WIDTH = 380;
constexpr float QUERY_WIDTH = 440;

Step answer(App&, const dialogs::Message&, Choice) { return {.open = false}; }

// The interrupted command runs only after "Nicht sichern" or a save that succeeded; a save
// that failed or was cancelled keeps the question (a failure's message replaces it).
Step answer(App& a, const dialogs::SavePrompt& p, Choice c) {
  switch (c) {
    case Choice::other:
      a.doc.dirty = false;
      return {.open = false, .then = p.then};
    case Choice::confirm:
      // A stored document goes back to the store; the command runs once that save succeeded.
      if (a.doc.cloud) {
        a.cloud.after_save = p.then;
        (void)save_to_cloud(a);
        return {.open = false};
      }
      if (a.save(false)) return {.open = false, .then = p.then};
      return {};
    case Choice::cancel:
      break;
  }
  return {.open = false};
}

// The highlighted hit runs; with no hit there the dialog stays.
Step answer(App&, const dialogs::CommandQuery& q, Choice c) {
  if (c == Choice::cancel) return {.open = false};
  const std::vector<search::Hit> hits = search::find(q.query);
  if (q.selected >= std::min(hits.size(), search::SHOWN)) return {};
  return {.open = false, .then = hits[q.selected].id};
}

// One undo step when the shape's link changes; a shape gone meanwhile changes nothing.
void set_link(App& a, std::uint64_t id, std::optional<std::string> link) {
  if (a.doc.deck.slides.empty()) return;
  slidora::model::Shape* shape = slidora::model::find_shape_mut(a.doc.deck.slides[a.current].shapes, id);
  if (shape == nullptr || shape->link == link) return;
  a.doc.typing.reset();
  a.doc.snapshot();
  // The snapshot kept the deck as it was; the shape is still the one in the deck.
  slidora::model::find_shape_mut(a.doc.deck.slides[a.current].shapes, id)->link = std::move(link);
}

Step answer(App& a, const dialogs::Link& d, Choice c) {
  switch (c) {
    case Choice::confirm: {
      std::string address = slidora::doc::link_address(d.address);
      set_link(a, d.shape, address.empty() ? std::nullopt : std::optional<std::string>(std::move(address)));
      break;
    }
    case Choice::other:
      set_link(a, d.shape, std::nullopt);
      break;
    case Choice::cancel:
      break;
  }
  return {.open = false};
}

// "Zeiten behalten": one undo step; each recorded slide that still exists advances by itself
// after its time, rounded to tenths.
Step answer(App& a, const dialogs::RehearsalFinished& r, Choice c) {
  if (c != Choice::confirm || r.times.empty()) return {.open = false};
  a.doc.typing.reset();
  a.doc.snapshot();
  for (const auto& [id, seconds] : r.times)
    for (slidora::model::Slide& slide : a.doc.deck.slides)
      if (slide.id == id && std::isfinite(seconds)) slide.transition.after = std::round(seconds * 10.0f) / 10.0f;
  return {.open = false};
}

// The cloud dialogs answer in app/commands/cloud.cpp.
Step answer(App&, const orbela::Browser&, Choice c) { return {.open = c != Choice::cancel}; }
Step answer(App& a, const dialogs::CloudConflict& d, Choice c) {
  answer_conflict(a, d, c);
  return {.open = false};
}

std::string label(std::string_view key) { return std::string(slidora::i18n::t(key)); }

// The title, then the explanation in the muted colour, as every report begins.
void heading(const look::Palette& l, const std::string& title, const std::string& note) {
  look::dialog_title(l, title, WIDTH);
  look::dialog_gap(4);
  if (!note.empty()) look::dialog_note(l, note, WIDTH);
  look::dialog_gap(10);
}

std::optional<Choice> body(App&, const look::Palette& l, const dialogs::Message& m) {
  heading(l, dialogs::message_title(m), dialogs::message_text(m));
  const look::ButtonRow row = look::button_row(l, WIDTH, {{.label = label("OK"), .primary = true, .cancel = true}});
  if (row.chosen) return Choice::confirm;
  return std::nullopt;
}

std::optional<Choice> body(App&, const look::Palette& l, const dialogs::RehearsalFinished& r) {
  double total = 0;
  for (const auto& [id, seconds] : r.times) total += seconds;
  heading(l, label("Rehearsal finished"),
          slidora::i18n::fill(slidora::i18n::t("Total time {}. Do you want to keep the new timings and use them when presenting?"),
                     {slidora::show::clock(total)}));
  const look::ButtonRow row = look::button_row(
      l, WIDTH, {{.label = label("Keep Timings"), .primary = true}, {.label = label("Don't Keep"), .cancel = true}});
  if (row.chosen) return *row.chosen == 0 ? Choice::confirm : Choice::cancel;
  return std::nullopt;
}

std::optional<Choice> body(App& a, const look::Palette& l, const dialogs::SavePrompt&) {
  heading(l, slidora::i18n::fill(slidora::i18n::t("Do you want to save the changes to “{}”?"), {a.doc.name(slidora::i18n::t("Untitled"))}),
          label("If you don't save, your changes will be lost."));
  const float y = ImGui::GetCursorPosY();
  const bool dont = look::dialog_button(l, label("Don't Save"), false).clicked;
  ImGui::SetCursorPosY(y);
  const look::ButtonRow row = look::button_row(
      l, WIDTH, {{.label = label("Save"), .primary = true}, {.label = label("Cancel"), .cancel = true}});
  if (row.chosen) return *row.chosen == 0 ? Choice::confirm : Choice::cancel;
  if (dont) return Choice::other;
  return std::nullopt;
}

std::optional<Choice> body(App&, const look::Palette&, dialogs::CommandQuery& q) {
  // Typing goes into the phrase from the start.
  const look::Response field = look::text_field(
      "##query", q.query, {.width = QUERY_WIDTH, .hint = label("What would you like to do?"), .take_keyboard_on_open = true});
  const std::vector<search::Hit> hits = search::find(q.query);
  const std::size_t shown = std::min(hits.size(), search::SHOWN);
  dialogs::move_selection(q, field.changed, ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow)),
                          ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow)), shown);
  look::dialog_gap(4);
  std::optional<Choice> choice;
  ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, {0, 0.5f});
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string text = label(hits[i].label);
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Selectable(text.c_str(), i == q.selected, 0, {QUERY_WIDTH, 26})) {
      q.selected = i;
      choice = Choice::confirm;
    }
    look::note_item("hit/" + std::to_string(i), {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
  const look::DialogKeys keys = look::dialog_keys();
  if (keys.escape) return Choice::cancel;
  if (keys.enter && shown > 0) choice = Choice::confirm;
  return choice;
}

std::optional<Choice> body(App&, const look::Palette& l, dialogs::Link& d) {
  look::dialog_title(l, label("Link"), WIDTH);
  look::dialog_gap(8);
  look::text_field("##address", d.address, {.width = WIDTH, .hint = "https://", .take_keyboard_on_open = true});
  look::dialog_gap(10);
  const float y = ImGui::GetCursorPosY();
  const bool remove = look::dialog_button(l, label("Remove Link"), false).clicked;
  ImGui::SetCursorPosY(y);
  const look::ButtonRow row = look::button_row(
      l, WIDTH, {{.label = label("OK"), .primary = true}, {.label = label("Cancel"), .cancel = true}});
  if (row.chosen) return *row.chosen == 0 ? Choice::confirm : Choice::cancel;
  if (remove) return Choice::other;
  return std::nullopt;
}

std::optional<Choice> body(App& a, const look::Palette& l, orbela::Browser& b) { return browser_body(a, l, b, WIDTH); }
std::optional<Choice> body(App& a, const look::Palette& l, dialogs::CloudConflict& d) { return conflict_body(a, l, d, WIDTH); }

}  // namespace

void answer_dialog(App& a, Choice choice) {
  if (!a.dialog) return;
  dialogs::DialogState open = std::move(*a.dialog);
  a.dialog.reset();
  const Step step = std::visit([&](const auto& d) { return answer(a, d, choice); }, open);
  if (step.open && !a.dialog) a.dialog = std::move(open);
  if (step.then) a.commands.push_back(*step.then);
}

void draw_dialog(App& a, const look::Palette& l) {
  if (!a.dialog) return;
  look::DialogFrame frame;
  frame.width = dialogs::width_of(*a.dialog);
  frame.colours = &l;
  const look::ItemScope scope("dialog");
  const bool shown = look::begin_dialog("dialog", frame);
  std::optional<Choice> choice;
  if (shown) choice = std::visit([&](auto& d) { return body(a, l, d); }, *a.dialog);
  // Escape closes every dialog; a click beside it closes all but the chart data.
  if (shown && !choice && (look::dialog_keys().escape || (look::dialog_backdrop_clicked() && closes_on_backdrop(*a.dialog))))
    choice = Choice::cancel;
  if (choice) answer_dialog(a, *choice);
  // The frame stays while a dialog is open, whichever it now is.
  look::end_dialog(shown, !a.dialog);
}

}  // namespace app
