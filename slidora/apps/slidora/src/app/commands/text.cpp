// The text formatting commands: character settings (bold, italic, underline, strike, size,
// clearing) and
// paragraph settings (alignment, list level) on the edited text, else on the selected shapes.
#include <algorithm>
#include <array>

#include "app/app.h"
#include "app/commands.h"

namespace app {

namespace {

using appkit::ctrl;
using appkit::ctrl_shift;
using appkit::Key;
namespace gui = plattform::gui;

slidora::model::Slide& text_slide(App& a) { return a.doc.deck.slides[std::min(a.current, a.doc.deck.slides.size() - 1)]; }
slidora::model::RunStyle shown_style(const App& a) { return slidora::doc::style_now(a.current_slide(), a.edit, a.selection); }
void runs(App& a, const slidora::doc::StyleChange& change) { slidora::doc::edit_runs(a.doc, text_slide(a), a.edit, a.selection, change); }
void paras(App& a, const slidora::doc::ParaChange& change) { slidora::doc::edit_paras(a.doc, text_slide(a), a.edit, a.selection, change); }

bool has_text(const App& a) { return a.edit.has_value() || !a.selection.empty(); }

template <slidora::doc::Toggle T>
void run_toggle(App& a, gui::Context&, std::string_view) {
  runs(a, slidora::doc::toggle(T, shown_style(a)));
}
bool is_bold(const App& a) { return shown_style(a).bold.value_or(false); }
bool is_italic(const App& a) { return shown_style(a).italic.value_or(false); }
bool is_underline(const App& a) { return shown_style(a).underline.value_or(false); }
bool is_strike(const App& a) { return shown_style(a).strike.value_or(false); }

void run_clear(App& a, gui::Context&, std::string_view) { runs(a, slidora::doc::clear_formatting()); }

template <slidora::model::Align A>
void run_align(App& a, gui::Context&, std::string_view) {
  paras(a, slidora::doc::set_align(A));
}

void run_level_up(App& a, gui::Context&, std::string_view) { paras(a, slidora::doc::level_up()); }
void run_level_down(App& a, gui::Context&, std::string_view) { paras(a, slidora::doc::level_down()); }

template <bool Larger>
void run_size(App& a, gui::Context&, std::string_view) {
  runs(a, slidora::doc::set_size(slidora::doc::step_size(shown_style(a).size.value_or(18), Larger)));
}

const std::array TEXT_RECORDS = {
    command::Command{.id = command::FMT_BOLD,
                      .label = "Bold",
                      .keys = ctrl(Key::b),
                      .words = {.de = "fett bold", .en = "bold strong", .tr = "kalın", .pl = "pogrubienie pogrub"},
                      .run = run_toggle<slidora::doc::Toggle::Bold>,
                      .enabled = has_text,
                      .checked = is_bold},
    command::Command{.id = command::FMT_ITALIC,
                      .label = "Italic",
                      .keys = ctrl(Key::i),
                      .words = {.de = "kursiv schräg italic", .en = "italic", .tr = "italik eğik", .pl = "kursywa pochylenie"},
                      .run = run_toggle<slidora::doc::Toggle::Italic>,
                      .enabled = has_text,
                      .checked = is_italic},
    command::Command{.id = command::FMT_UNDERLINE,
                      .label = "Underline",
                      .keys = ctrl(Key::u),
                      .words = {.de = "unterstrichen unterstreichen underline", .en = "underline", .tr = "altı çizili", .pl = "podkreślenie podkreśl"},
                      .run = run_toggle<slidora::doc::Toggle::Underline>,
                      .enabled = has_text,
                      .checked = is_underline},
    command::Command{.id = command::FMT_STRIKE,
                      .label = "Strikethrough",
                      .keys = ctrl_shift(Key::x),
                      .words = {.de = "durchgestrichen durchstreichen strikethrough", .en = "strikethrough strike", .tr = "üstü çizili", .pl = "przekreślenie"},
                      .run = run_toggle<slidora::doc::Toggle::Strike>,
                      .enabled = has_text,
                      .checked = is_strike},
    command::Command{.id = command::FMT_CLEAR,
                      .label = "Clear All Formatting",
                      .keys = ctrl(Key::space),
                      .words = {.de = "alle formatierungen löschen formatierung entfernen clear formatting", .en = "clear formatting", .tr = "biçimlendirmeyi temizle", .pl = "wyczyść formatowanie"},
                      .run = run_clear,
                      .enabled = has_text},
    command::Command{
        .id = command::FMT_INDENT_MORE, .label = "Increase List Level", .words = {.de = "listenebene erhöhen einzug vergrößern increase indent", .en = "increase list level indent", .tr = "girintiyi artır liste düzeyi", .pl = "zwiększ wcięcie poziom listy"}, .run = run_level_up, .enabled = has_text},
    command::Command{
        .id = command::FMT_INDENT_LESS, .label = "Decrease List Level", .words = {.de = "listenebene verringern einzug verkleinern decrease indent", .en = "decrease list level outdent", .tr = "girintiyi azalt", .pl = "zmniejsz wcięcie"}, .run = run_level_down, .enabled = has_text},
    command::Command{.id = command::FMT_BIGGER,
                      .label = "Bigger",
                      .keys = ctrl_shift(Key::period),
                      .words = {.de = "schrift vergrößern größer schriftgrad increase font size", .en = "bigger larger font size", .tr = "yazı tipini büyüt", .pl = "zwiększ czcionkę"},
                      .run = run_size<true>,
                      .enabled = has_text},
    command::Command{.id = command::FMT_SMALLER,
                      .label = "Smaller",
                      .keys = ctrl_shift(Key::comma),
                      .words = {.de = "schrift verkleinern kleiner schriftgrad decrease font size", .en = "smaller font size", .tr = "yazı tipini küçült", .pl = "zmniejsz czcionkę"},
                      .run = run_size<false>,
                      .enabled = has_text},
    command::Command{.id = command::FMT_LEFT,
                      .label = "Left",
                      .keys = ctrl(Key::l),
                      .words = {.de = "linksbündig links ausrichten align left", .en = "align left", .tr = "sola hizala", .pl = "wyrównaj do lewej"},
                      .run = run_align<slidora::model::Align::Left>,
                      .enabled = has_text},
    command::Command{.id = command::FMT_CENTER,
                      .label = "Centre",
                      .keys = ctrl(Key::e),
                      .words = {.de = "zentriert zentrieren mitte center centre", .en = "center centre", .tr = "ortala", .pl = "wyśrodkuj"},
                      .run = run_align<slidora::model::Align::Center>,
                      .enabled = has_text},
    command::Command{.id = command::FMT_RIGHT,
                      .label = "Right",
                      .keys = ctrl(Key::r),
                      .words = {.de = "rechtsbündig rechts ausrichten align right", .en = "align right", .tr = "sağa hizala", .pl = "wyrównaj do prawej"},
                      .run = run_align<slidora::model::Align::Right>,
                      .enabled = has_text},
    command::Command{.id = command::FMT_JUSTIFY,
                      .label = "Justify",
                      .keys = ctrl(Key::j),
                      .words = {.de = "blocksatz justify", .en = "justify", .tr = "iki yana yasla", .pl = "wyjustuj"},
                      .run = run_align<slidora::model::Align::Justify>,
                      .enabled = has_text},
};

}  // namespace

}  // namespace app

namespace command {

std::span<const Command> text_records() { return app::TEXT_RECORDS; }

}  // namespace command
