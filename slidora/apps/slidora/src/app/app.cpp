// Construction, the invariants, the language, notices and the logic step of a frame.
#include "app/app.h"
#include "app/cloud.h"
#include "app/commands.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "command/command.h"
#include "menue/leiste.h"
#include "slidora/i18n/i18n.h"
#include "slidora/model/layout.h"
#include "slidora/doc/select.h"
#include "plattform/gui/viewport.h"
#include "plattform/local_time.h"

namespace app {

namespace gui = plattform::gui;

plattform::Lang prefs_lang(const prefs::Prefs& p) {
  return plattform::chosen_lang(p.lang ? plattform::lang_from_code(*p.lang) : std::nullopt);
}

std::string now_text() {
  const plattform::LocalTime t = plattform::local_time(std::time(nullptr)).value_or(plattform::LocalTime{});
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.date.year, t.date.month, t.date.day, t.hour, t.minute,
                     t.second);
}

App App::with_args(const Args& args, std::optional<std::filesystem::path> folder) {
  // The About item of the application menu opens this program's own About window.
  menue::OWN_ABOUT = true;
  App a;
  a.prefs = prefs::load(folder);
  a.data_folder = std::move(folder);
  a.dialogs = plattform::gui::make_gtk_dialogs();
  a.print = io::printing_to(io::default_printer);
  a.lang = prefs_lang(a.prefs);
  plattform::set_interface_lang(a.lang);
  a.doc = slidora::doc::Doc(slidora::model::templates::new_deck(a.prefs.design, a.prefs.author, now_text()));
  if (args.paths.empty()) a.start = start::Start::with_design(a.prefs.design);
  for (const std::string& p : args.paths) a.commands.push_back(command::with_arg(command::OPEN_FILE, p));
  if (args.design) a.commands.push_back(command::with_arg(command::NEW_PRESENTATION, *args.design));
  return a;
}

const slidora::model::Slide& App::current_slide() const {
  return doc.deck.slides[std::min(current, doc.deck.slides.size() - 1)];
}

void App::tidy() {
  slidora::model::Deck& deck = doc.deck;
  if (deck.slides.empty()) {
    // A deck from a file may have none; the layout of a content slide, else any, else none.
    const std::uint64_t layout = deck.layouts.size() > 1   ? deck.layouts[1].id
                                 : !deck.layouts.empty() ? deck.layouts[0].id
                                                         : 0;
    slidora::model::templates::add_slide(deck, layout, 0);
  }
  current = std::min(current, deck.slides.size() - 1);
  slidora::doc::prune_selection(selection, deck.slides[current]);
  // An undo may take the edited shape away or shorten its text.
  if (edit) {
    const slidora::model::TextBody* body = slidora::doc::edit_body(deck.slides[current], *edit);
    if (body == nullptr) {
      edit.reset();
    } else {
      edit->caret = std::min(edit->caret, slidora::doc::last_position(*body));
      edit->anchor = std::min(edit->anchor, slidora::doc::last_position(*body));
    }
  }
}

void App::set_lang(plattform::Lang l) {
  lang = l;
  plattform::set_interface_lang(l);
  prefs.lang = std::string(plattform::code(l));
  save_prefs();
}

void App::save_prefs() const { prefs::save(data_folder, prefs); }

void App::notify(std::string_view text, double now) { notice = Notice{std::string(slidora::i18n::t(text)), now, std::nullopt}; }

void App::notify_owned(std::string text, double now) { notice = Notice{std::move(text), now, std::nullopt}; }

void App::notify_failure(plattform::Error error, double now) {
  std::string words = shown_error(error);
  notice = Notice{std::move(words), now, std::move(error)};
}

std::string notice_words(const Notice& n) { return n.failure ? shown_error(*n.failure) : n.text; }

std::string App::window_title() const {
  std::string t = doc.name(slidora::i18n::t("Untitled"));
  if (doc.dirty) t += slidora::i18n::t(" (edited)");
  return t;
}

void App::frame_logic(gui::Context& ctx) {
  clock = ctx.time();
  // The fonts of PDF export and printing are found while the window is open.
  if (!doc_fonts) doc_fonts = std::make_shared<slidora::ui::fonts::DocFonts>();
  plattform::set_interface_lang(lang);
  // A file read on its own thread arrives before anything else of the frame.
  if (std::exchange(cancel_asked, false)) cancel_open(ctx);
  if (finish_open()) ctx.request_repaint(ctx.current_viewport());
  tidy();
  // What earlier frames queued runs first; a command these runs queue waits for the next frame.
  for (const std::string& id : std::exchange(commands, {})) run(ctx, id);
  // The start screen keeps the keys from the deck behind it.
  for (const std::string& id : std::exchange(key_commands, {}))
    if (!start) run(ctx, id);
  tidy();

  const gui::ViewportId here = ctx.current_viewport();
  if (leave_after_message && !dialog && !opening) {
    leave_after_message = false;
    close_confirmed = true;
    ctx.send(here, gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  }
  const auto info = ctx.viewport_info(here);
  if (info && info->close_requested && !close_confirmed) {
    if (doc.dirty) {
      // Nothing is lost by a click: the window stays until the document is saved or given up.
      ctx.send(here, gui::ViewportCommand::of(gui::ViewportCommand::Kind::cancel_close));
      dialog = dialogs::SavePrompt{.then = command::APP_QUIT};
    } else {
      save_prefs();
    }
  }

  orbela_frame(*this, ctx);
  assistant_takt(*this, ctx);

  const std::string t = window_title();
  if (t != title) {
    ctx.send(here, gui::ViewportCommand::set_title(t));
    title = t;
  }
}

}  // namespace app
