// Building a window's state from its start request; names, notes and the preferences file.
#include "app/app.h"

#include "penmoro/ai/tools.h"

#include "penmoro/doc/files.h"
#include "penmoro/doc/templates.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "konto/update.h"
#include "menue/leiste.h"
#include "plattform/files.h"
#include "plattform/utf8.h"


namespace app {

namespace {

std::string last_component(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string name = p.filename().string();
  return plattform::repair_utf8(name.empty() ? path : name);
}

}  // namespace

Services Services::system() {
  Services s;
  s.dialogs = plattform::gui::make_gtk_dialogs();
  s.clipboard = plattform::gui::make_system_clipboard();
  s.launcher = plattform::gui::make_xdg_launcher();
  s.new_window = [](std::vector<std::string> args) { fenster::neu(std::move(args)); };
  s.host_running = [] { return fenster::laeuft(); };
  s.quit = [] { fenster::anfragen(fenster::Anfrage{fenster::Anfrage::Beenden{}}); };
  s.printers = [] { return print::printers(); };
  s.print = [](std::string_view pdf, std::string title, const print::Printer& printer, int copies,
               const std::vector<print::PageSpan>& pages, const std::atomic<bool>& stop) {
    return print::send_settled(pdf, std::move(title), printer, copies, pages, &stop);
  };
  return s;
}

plattform::Lang settings_lang(const penmoro::settings::Settings& s) {
  return plattform::chosen_lang(plattform::lang_from_code(s.language));
}

std::string language_tag(plattform::Lang l) {
  switch (l) {
    case plattform::Lang::En: return "en-US";
    case plattform::Lang::Tr: return "tr-TR";
    case plattform::Lang::Pl: return "pl-PL";
    case plattform::Lang::De: break;
  }
  return "de-DE";
}

penmoro::doc::Doc from_template(std::uint64_t n, const penmoro::settings::Settings& s) {
  const auto number = n > 0xFFFFFFFFull ? 0u : static_cast<std::uint32_t>(n);
  const plattform::Lang lang = settings_lang(s);
  penmoro::doc::Doc d = penmoro::doc::templates::build(number, s.font, s.author, s.size, lang, penmoro::doc::templates::today());
  // Spelling follows the language the text is written in: the letter's is German.
  d.language = language_tag(number == penmoro::doc::templates::LETTER ? plattform::Lang::De : lang);
  return d;
}

std::string open_failure_text(const std::string& path, std::string_view error) {
  return std::string(i18n::t("Could not open")) + " " + last_component(path) + ". " + reader_error_text(error);
}

std::string open_failure_text(const OpenFailure& failure) {
  const plattform::Error& e = failure.error;
  return open_failure_text(failure.path, i18n::words(e));
}

std::string reader_error_text(std::string_view error) {
  // The Word reader answers in German; these are its texts with their catalog keys.
  struct Known {
    std::string_view own, key;
  };
  static constexpr Known known[] = {
      {"Die Datei ist kein Word-Dokument (.docx).", "The file is not a Word document (.docx)."},
      {"Die Datei enth\xC3\xA4lt kein Word-Dokument.", "The file contains no Word document."},
      {"Das Dokument hat keinen Inhalt.", "The document has no content."},
  };
  for (const Known& k : known)
    if (error == k.own) return std::string(i18n::t(k.key));
  constexpr std::string_view damaged = "Das Dokument ist besch\xC3\xA4" "digt: ";
  if (error.starts_with(damaged))
    return std::string(i18n::t("The document is damaged:")) + " " + std::string(error.substr(damaged.size()));
  return std::string(error);
}

std::string App::document_name() const { return editor.name(); }

App App::make(const Launch& launch, penmoro::settings::Settings s, Services services) {
  // The About item of the application menu runs this window's own about box.
  menue::OWN_ABOUT = true;
  const plattform::Lang lang = settings_lang(s);
  i18n::set_lang(lang);

  App a;
  a.services = std::move(services);
  // The assistant speaks for this program with the tools of its document.
  a.chat.app = "penmoro";
  a.chat.werkzeuge = penmoro::ai::tools();
  penmoro::doc::Doc start;
  std::optional<std::filesystem::path> path;
  std::optional<plattform::DiskStamp> stamp;  // the file before it was read
  bool draft = false;
  if (std::holds_alternative<Launch::Default>(launch.v)) {
    start = from_template(0, s);
    a.gallery_open = s.gallery;
  } else if (std::holds_alternative<Launch::Blank>(launch.v)) {
    start = from_template(0, s);
  } else if (const auto* t = std::get_if<Launch::Template>(&launch.v)) {
    start = from_template(t->number, s);
  } else {
    const auto* file = std::get_if<Launch::File>(&launch.v);
    const auto* cloud = std::get_if<Launch::Cloud>(&launch.v);
    const std::string& p = file != nullptr ? file->path : cloud->path;
    plattform::Result<penmoro::doc::Doc> opened = plattform::fail(plattform::ErrorKind::Failed, "");
    if (auto parked = file != nullptr ? take_parked(p) : std::nullopt) {
      stamp = parked->second;
      opened = std::move(parked->first);
    } else {
      stamp = plattform::disk_stamp(p);
      opened = penmoro::doc::open(p);
    }
    if (opened && cloud == nullptr && is_draft(p)) {
      std::error_code ec;
      std::filesystem::remove(p, ec);
      start = std::move(*opened);
      draft = true;
    } else if (opened) {
      start = std::move(*opened);
      path = std::filesystem::path(p);
      if (cloud != nullptr) {
        a.orbela_file = OrbelaFile{.id = cloud->id, .version = cloud->version};
        a.shared = cloud->shared;
      }
    } else {
      a.open_error = OpenFailure{p, opened.error()};
      start = from_template(0, s);
    }
  }
  a.settings = std::move(s);
  a.editor = a.new_editor(std::move(start), path);
  a.editor.modified = draft;
  if (draft) a.note_kept(std::get<Launch::File>(launch.v).path);
  if (path) a.note_opened(*path, stamp);
  a.speller.set_lang(lang);
  a.view_state.focused = true;  // typing goes to the page from the start
  if (path) {
    // A failed write leaves the list as it is in memory; nothing to tell the user here.
    if (a.services.settings_file.empty())
      (void)penmoro::settings::Settings::add_recent(a.settings, path->string());
    else
      (void)penmoro::settings::Settings::add_recent_to(a.settings, path->string(), a.services.settings_file);
  }
  if (a.orbela_file) a.saved_generation = a.editor.revision;
  a.seen_generation = a.editor.revision;
  return a;
}

App App::with_ctx(plattform::gui::Context& ctx, const Launch& launch) {
  App a = make(launch, penmoro::settings::Settings::load(), Services::system());
  a.orbela = orbela::Orbela::start(ctx);
  a.chat.netz = std::make_shared<konto_ui::client::KiNetz>(orbela::ki_netz(a.orbela->konto));
  a.chat.runner = a.orbela->worker.runner();
  (void)a.orbela->check_update(a.settings.update_feed.empty() ? std::string(konto::update::DEFAULT_FEED)
                                                              : a.settings.update_feed);
  return a;
}

penmoro::doc::Editor App::new_editor(penmoro::doc::Doc d, std::optional<std::filesystem::path> path) const {
  return penmoro::doc::Editor::make(std::move(d), std::move(path), settings.smart_quotes, settings.autoformat,
                           settings_lang(settings));
}

bool App::untouched() const {
  if (editor.modified || editor.path || editor.doc.body.size() != 1) return false;
  for (const penmoro::doc::Run& r : editor.doc.body.front().runs)
    if (!r.text.empty()) return false;
  return true;
}

void App::set_note(std::string text, double now) {
  note = std::move(text);
  note_failure.reset();
  note_at = now;
}

void App::set_note(std::string_view lead, plattform::Error error, double now, std::string_view joint) {
  note_failure = NoteFailure{std::string(lead), std::move(error), joint};
  note = shown_note();
  note_at = now;
}

std::optional<std::string> App::shown_note() const {
  if (!note_failure) return note;
  std::string words = i18n::words(note_failure->error);
  if (note_failure->lead.empty()) return words;
  return std::string(i18n::t(note_failure->lead)) + std::string(note_failure->joint) + words;
}

std::string App::suggested_name() const {
  const std::string stem = penmoro::doc::file_stem(std::filesystem::path(document_name()));
  if (copy_rule()) return plattform::copy_name(stem, i18n::t("Copy (file)"), ".docx");
  return stem + ".docx";
}

void App::save_settings() {
  // The preferences file is written at once; a failure keeps the values for this run.
  if (services.settings_file.empty())
    (void)penmoro::settings::Settings::save(settings);
  else
    (void)penmoro::settings::Settings::save_to(settings, services.settings_file);
}

}  // namespace app
