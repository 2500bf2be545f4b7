// The pending dialog drawn in the kit's modal frame: taken out of the state each frame, put back
// with its edits while undecided, dropped once decided or closed.
#include <imgui/imgui.h>

#include <utility>

#include "dialogs_internal.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/marks.h"
#include "plattform/chars.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::dialogs {

namespace {

using look::ButtonKind;

constexpr float BUTTON_HEIGHT = 32;

enum class End { open, confirmed, cancelled };

look::DialogFrame frame(const look::Palette& p, const look::Style& style, float width) {
  return look::DialogFrame{.width = width, .colours = &p, .measures = style.measures, .box = p.paper, .appear = 0.22f};
}

// A decided dialog closes its frame in the same frame.
End ends(bool& open, End end) {
  if (end != End::open) open = false;
  return end;
}

std::string cancel_label(plattform::Lang l) { return std::string(text::t(l, "Abbrechen", "Cancel")); }

End confirm(MailApp& app, const look::Palette& p, const look::Style& style, const Confirm& d, bool& open) {
  const look::ItemScope scope("confirm");
  const auto shown = look::modal(p, "confirm", d.title, frame(p, style, 380), open, [&] {
    look::secondary(p, d.text);
    look::dialog_gap(18);
    const bool yes = look::button(p, ButtonKind::danger, d.button, nullptr, BUTTON_HEIGHT).clicked;
    ImGui::SameLine();
    const bool no = look::button(p, ButtonKind::secondary, cancel_label(app.prefs.lang), nullptr, BUTTON_HEIGHT).clicked;
    // Enter never destroys: it chooses Cancel, the default of every confirmation.
    return ends(open, no || look::dialog_keys().enter ? End::cancelled : yes ? End::confirmed : End::open);
  });
  return shown.value;
}

End folder_name(MailApp& app, const look::Palette& p, const look::Style& style, FolderName& d, bool& open) {
  const plattform::Lang l = app.prefs.lang;
  const look::ItemScope scope("folder-name");
  const char* title = d.folder ? "Ordner umbenennen" : "Neuer Ordner";
  const char* title_en = d.folder ? "Rename folder" : "New folder";
  const auto shown = look::modal(p, "folder-name", text::t(l, title, title_en), frame(p, style, 360), open, [&] {
    look::caption(p, "Name");
    const look::Response field = look::text_field(
        "##name", d.name, {.width = -1, .submit_on_enter = true, .take_keyboard_on_open = true, .look = &p});
    const bool named = !plattform::trim(d.name).empty();
    // Enter on an empty name confirms nothing and must not take the keyboard from the field.
    if (field.clicked && !named) ImGui::SetKeyboardFocusHere(-1);
    look::dialog_gap(16);
    if (!named) ImGui::BeginDisabled();
    const bool act = look::button(p, ButtonKind::primary, d.folder ? text::t(l, "Umbenennen", "Rename") : text::t(l, "Anlegen", "Create"),
                                  nullptr, BUTTON_HEIGHT)
                         .clicked;
    if (!named) ImGui::EndDisabled();
    ImGui::SameLine();
    const bool no = look::button(p, ButtonKind::secondary, cancel_label(l), nullptr, BUTTON_HEIGHT).clicked;
    if (no) return ends(open, End::cancelled);
    return ends(open, named && (act || field.clicked || look::dialog_keys().enter) ? End::confirmed : End::open);
  });
  return shown.value;
}

End series(MailApp& app, const look::Palette& p, const look::Style& style, const Series& d, bool& open,
           std::optional<model::Scope>& scope_chosen) {
  const plattform::Lang l = app.prefs.lang;
  const look::ItemScope scope("series");
  const std::string_view title = d.remove ? text::t(l, "Serientermin löschen", "Delete repeating event")
                                          : text::t(l, "Serientermin ändern", "Change repeating event");
  const auto shown = look::modal(p, "series", title, frame(p, style, 380), open, [&] {
    look::secondary(p, text::t(l, "Dieser Termin wiederholt sich. Was möchten Sie ändern?",
                               "This event repeats. What do you want to change?"));
    look::dialog_gap(12);
    const struct {
      const char *de, *en;
      model::Scope scope;
    } rows[] = {{"Nur diesen Termin", "Only this event", model::Scope::This},
                {"Diesen und alle folgenden", "This and all following", model::Scope::Following},
                {"Alle Termine der Serie", "All events of the series", model::Scope::All}};
    for (const auto& r : rows)
      if (look::menu_row(p, {.label = text::t(l, r.de, r.en), .colour = theme::INK, .plain = true}).clicked)
        scope_chosen = r.scope;
    look::dialog_gap(12);
    if (look::button(p, ButtonKind::secondary, cancel_label(l), nullptr, BUTTON_HEIGHT).clicked)
      return ends(open, End::cancelled);
    return ends(open, scope_chosen ? End::confirmed : End::open);
  });
  return shown.value;
}

}  // namespace

Enter on_enter(const Dialog& dialog) {
  if (std::holds_alternative<FolderName>(dialog)) return Enter::confirms;
  if (std::holds_alternative<Confirm>(dialog)) return Enter::cancels;
  return Enter::nothing;
}

const char* modal_id(const Dialog& dialog) {
  if (std::holds_alternative<Confirm>(dialog)) return "confirm";
  if (std::holds_alternative<FolderName>(dialog)) return "folder-name";
  return "series";
}

void show(MailApp& app, plattform::gui::Context& ctx) {
  // An open event editor draws the pending dialog inside its own window, over itself.
  if (!app.calendar.editor) show_over(app, ctx);
}

void show_over(MailApp& app, plattform::gui::Context&) {
  if (!app.dialog) return;
  Dialog d = std::move(*app.dialog);
  app.dialog.reset();
  const look::Palette p = theme::baked_palette();
  const look::Style style = theme::style();
  bool open = true;
  std::optional<model::Scope> scope;
  const End end = std::visit(Overload{
                                 [&](Confirm& c) { return confirm(app, p, style, c, open); },
                                 [&](FolderName& f) { return folder_name(app, p, style, f, open); },
                                 [&](Series& s) { return series(app, p, style, s, open, scope); },
                             },
                             d);
  if (end == End::confirmed) {
    std::visit(Overload{
                   [&](const Confirm& c) { confirmed(app, c); },
                   [&](const FolderName& f) { confirmed(app, f); },
                   [&](const Series& s) { chosen(app, s, *scope); },
               },
               d);
    return;
  }
  // Undecided and not closed: it stays, with the name typed so far, unless the frame put up
  // another one.
  if (end == End::open && open && !app.dialog) app.dialog = std::move(d);
}

}  // namespace postiva::ui::dialogs
