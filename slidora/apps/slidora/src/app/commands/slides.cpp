// The slide commands: new, duplicate, delete, hide and move; each deck change is one undo step
// (slidora/lib/doc slides.h), here only where the window goes afterwards.
#include <array>
#include <charconv>

#include "app/app.h"
#include "app/commands.h"
#include "command/command.h"
#include "slidora/doc/cmd_layout.h"
#include "slidora/doc/slides.h"

namespace app {

namespace gui = plattform::gui;

namespace {

// Another slide is current: nothing stays selected or in editing.
void go_to(App& a, std::size_t index) {
  a.current = index;
  a.selection.clear();
  a.edit.reset();
}

}  // namespace

void run_new_slide(App& a, gui::Context&, std::string_view) {
  if (const auto at = slidora::doc::insert_slide(a.doc, a.current)) go_to(a, *at);
}

void run_duplicate_slide(App& a, gui::Context&, std::string_view) {
  a.edit.reset();
  if (const auto at = slidora::doc::duplicate_slide(a.doc, a.current)) go_to(a, *at);
}

void run_delete_slide(App& a, gui::Context&, std::string_view) {
  if (!slidora::doc::delete_slide(a.doc, a.current)) return;
  go_to(a, a.current);
  a.tidy();
}

void run_hide_slide(App& a, gui::Context&, std::string_view) { (void)slidora::doc::toggle_hidden(a.doc, a.current); }

void move_slide(App& a, std::size_t from, std::size_t to) {
  if (const auto at = slidora::doc::move_slide(a.doc, from, to)) go_to(a, *at);
}

void run_move_slide(App& a, gui::Context&, std::string_view id) {
  // "from,to"
  const std::string_view arg = command::arg_of(id, command::SLIDE_MOVE);
  const std::size_t comma = arg.find(',');
  if (comma == std::string_view::npos) return;
  std::size_t from = 0, to = 0;
  const auto read = [](std::string_view s, std::size_t& n) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc{} && end == s.data() + s.size() && !s.empty();
  };
  if (read(arg.substr(0, comma), from) && read(arg.substr(comma + 1), to)) move_slide(a, from, to);
}

namespace {

// After an undo or redo: the slide the step is about becomes current (the deck it left is
// `left`); a step of the current slide keeps what is selected on it.
void after_step(App& a, const slidora::model::Deck& left) {
  const auto at = slidora::doc::touched_slide(left, a.doc.deck);
  if (at && *at != a.current) go_to(a, *at);
}

}  // namespace

void run_undo(App& a, gui::Context&, std::string_view) {
  if (a.doc.undo_step()) after_step(a, a.doc.redo.back());
}

void run_redo(App& a, gui::Context&, std::string_view) {
  if (a.doc.redo_step()) after_step(a, a.doc.undo.back());
}

bool several_slides(const App& a) { return a.doc.deck.slides.size() >= 2; }

}  // namespace app

namespace app {

void take_navigator(App& a, const navigator::Asked& asked) {
  if (asked.go_to && *asked.go_to != a.current && *asked.go_to < a.doc.deck.slides.size()) go_to(a, *asked.go_to);
  if (asked.move) move_slide(a, asked.move->first, asked.move->second);
  if (asked.leave_sorter) a.sorter = false;
  if (asked.play) a.commands.emplace_back(command::PLAY_CURRENT);
  if (asked.delete_current) a.commands.emplace_back(command::SLIDE_DELETE);
  if (asked.new_slide) a.commands.emplace_back(command::INSERT_SLIDE);
  take_navigator_view(a, asked);
}

void take_notes(App& a, std::optional<std::string> text) {
  if (!text || a.current >= a.doc.deck.slides.size()) return;
  slidora::model::Slide& slide = a.doc.deck.slides[a.current];
  if (slide.notes == *text) return;
  a.doc.snapshot_typing(slide.id);
  slide.notes = std::move(*text);
}

void end_notes_edit(App& a) {
  if (a.current < a.doc.deck.slides.size() && a.doc.typing && a.doc.typing->first == a.current_slide().id) a.doc.typing.reset();
}

}  // namespace app

namespace app {

namespace {

// Widescreen 16:9 and standard 4:3, both 540 pt high.
template <int Width>
void run_slide_size(App& a, gui::Context&, std::string_view) {
  a.edit.reset();
  a.cells.reset();
  slidora::doc::resize_deck(a.doc, static_cast<float>(Width), 540.0f);
}
template <int Width>
bool size_is(const App& a) {
  return a.doc.deck.width == static_cast<float>(Width) && a.doc.deck.height == 540.0f;
}

const std::array SLIDE_RECORDS = {
    command::Command{.id = command::SLIDE_SIZE_WIDE, .label = "Widescreen (16:9)", .words = {.de = "breitbild foliengröße 16:9 widescreen", .en = "widescreen slide size", .tr = "geniş ekran slayt boyutu", .pl = "panoramiczny rozmiar slajdu"}, .run = run_slide_size<960>, .checked = size_is<960>},
    command::Command{.id = command::SLIDE_SIZE_STANDARD, .label = "Standard (4:3)", .words = {.de = "standard foliengröße 4:3", .en = "standard slide size", .tr = "standart slayt boyutu", .pl = "standardowy rozmiar slajdu"}, .run = run_slide_size<720>, .checked = size_is<720>},
};

}  // namespace

}  // namespace app

namespace command {

std::span<const Command> slide_records() { return app::SLIDE_RECORDS; }

}  // namespace command
