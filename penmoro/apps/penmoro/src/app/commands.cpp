// The command table of a window: one record per command, in menu order, with what it does.
// Every id, from the keys, the menus, the title band, the ribbon, the context menu and the
// assistant, ends in `App::run_command`, which runs it through the kit's dispatcher;
// what changes the document is the editor's work, the rest the window's.
//
// [SECTION] index: argument forms; zoom; table of contents; assistant documents; what the
// records run; the records; the lookups.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/command.h"
#include "penmoro/doc/files.h"
#include "penmoro/doc/templates.h"
#include "penmoro/doc/text.h"
#include "penmoro/editor/char_format.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/ids.h"
#include "penmoro/editor/objects.h"
#include "penmoro/editor/para_format.h"
#include "i18n/i18n.h"
#include "penmoro/view/clipboard.h"

namespace app {

namespace gui = plattform::gui;
using namespace penmoro::command;

namespace {

// The maker's site that Help opens.
constexpr const char* WEB_SITE = "https://www.zelmar.de";

// [SECTION] Argument forms

// The rest of an id after every leading repetition of the prefix; none without the prefix.
std::optional<std::string_view> argument(std::string_view id, std::string_view prefix) {
  if (!id.starts_with(prefix)) return std::nullopt;
  while (id.starts_with(prefix)) id.remove_prefix(prefix.size());
  return id;
}

void close_window(App& a, gui::Context& ctx) {
  if (a.editor.modified) {
    a.dialog = dialogs::SaveQuestion{};
    return;
  }
  a.close_confirmed = true;
  ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
}

// [SECTION] Zoom

void set_zoom(App& a, float z) {
  a.settings.zoom = z;
  a.save_settings();
}

std::optional<gui::Rect> content_rect(gui::Context& ctx) {
  if (auto info = ctx.viewport_info(ctx.current_viewport()); info && info->inner_rect) {
    const gui::Rect r = *info->inner_rect;
    return gui::Rect{{0, 0}, {r.width(), r.height()}};
  }
  return std::nullopt;
}

// [SECTION] Table of contents

void table_of_contents(App& a, std::string_view id) {
  const LayoutCache& c = a.layout_cache;
  if (!c.layout || c.stale || c.generation != a.editor.revision) {
    // The drawing runs it again once the layout is made for the body.
    if (a.editor.story != penmoro::doc::Story::Body) a.editor.enter_story(penmoro::doc::Story::Body, 0);
    a.follow_up_commands.emplace_back(id);
    return;
  }
  const bool has_toc = std::any_of(a.editor.doc.body.begin(), a.editor.doc.body.end(), [](const penmoro::doc::Para& p) {
    return p.style == penmoro::doc::Style::Toc1 || p.style == penmoro::doc::Style::Toc2 || p.style == penmoro::doc::Style::Toc3;
  });
  if (!has_toc && id != TOC_INSERT) return;
  penmoro::editor::insert_toc(a.editor, paragraph_pages(*c.layout, a.editor.doc.body.size()));
  if (id == TOC_INSERT) a.follow_up_commands.emplace_back(TOC_UPDATE);
}

// [SECTION] Assistant documents

void new_document_from(App& a, std::string_view text) {
  nlohmann::json args = nlohmann::json::parse(text, nullptr, false);
  if (!args.is_object()) args = nlohmann::json::object();
  std::uint64_t number = 0;
  if (auto it = args.find("vorlage"); it != args.end() && it->is_number_unsigned()) number = it->get<std::uint64_t>();
  std::string markdown, title;
  if (auto it = args.find("markdown"); it != args.end() && it->is_string()) markdown = it->get<std::string>();
  if (auto it = args.find("titel"); it != args.end() && it->is_string()) title = it->get<std::string>();

  const penmoro::settings::Settings& s = a.settings;
  const auto n = number > 0xFFFFFFFFull ? 0u : static_cast<std::uint32_t>(number);
  penmoro::doc::Doc d;
  if (n == 0 && !markdown.empty()) {
    d = penmoro::doc::text::read_markdown(markdown);
    d.font = penmoro::doc::share(s.font);
    d.font_size = s.size;
    d.author = s.author;
    d.language = language_tag(settings_lang(s));
  } else {
    d = from_template(n, s);
    if (!markdown.empty()) {
      penmoro::doc::Doc md = penmoro::doc::text::read_markdown(markdown);
      std::size_t last = d.body.size() - 1;
      std::size_t offset = d.body[last].len();
      penmoro::doc::Pos at{last, offset};
      if (!d.body[last].text().empty()) at = d.split(last, offset);
      d.paste(at.para, at.offset, md);
    }
  }
  d.title = title;
  d.tidy();

  if (a.untouched()) {
    a.editor = a.new_editor(std::move(d), std::nullopt);
    a.editor.modified = true;
    a.layout_cache.layout.reset();
    a.gallery_open = false;
    return;
  }
  std::string name = title.empty() ? std::string(i18n::t("Document1")) : title;
  std::replace(name.begin(), name.end(), '/', '-');
  std::replace(name.begin(), name.end(), '\\', '-');
  // A private folder: a shared one would let other users read or squat the name. The new
  // window takes the file as a draft without a path, so Save asks where it goes.
  std::error_code ec;
  std::filesystem::create_directories(drafts_dir(), ec);
  const std::filesystem::path path = drafts_dir() / (name + ".docx");
  auto written = penmoro::doc::save(d, path);
  if (!written) {
    a.set_note({}, std::move(written.error()), a.clock);
    return;
  }
  if (a.services.new_window) a.services.new_window({written->string()});
}

// [SECTION] What the records run

using penmoro::command::Command;
using K = gui::Key;
using appkit::ctrl;
using appkit::ctrl_alt;
using appkit::ctrl_shift;
using appkit::global;
using appkit::plain;
using appkit::shift;
using Chord = appkit::Chord;

void toggle_setting(App& a, bool penmoro::settings::Settings::*field) {
  a.settings.*field = !(a.settings.*field);
  a.save_settings();
}

penmoro::editor::Clipboard clipboard_of(App& a) {
  gui::Clipboard* system = a.services.clipboard.get();
  penmoro::editor::Clipboard c;
  c.cut = [system](penmoro::doc::Editor& e) { penmoro::view::cut(e, system); };
  c.copy = [system](penmoro::doc::Editor& e) { penmoro::view::copy(e, system); };
  c.text = [system, &a] { return penmoro::view::paste_text(a.editor, system); };
  c.paste = [](penmoro::doc::Editor& e, std::string_view text) { penmoro::view::paste(e, text); };
  return c;
}

// The editor's commands: they change the document and record their undo steps there.
void on_editor(App& a, gui::Context&, std::string_view id) { penmoro::editor::run(a.editor, id, clipboard_of(a)); }

void new_document(App& a, gui::Context&, std::string_view) {
  if (a.untouched())
    a.gallery_open = false;
  else if (a.services.new_window)
    a.services.new_window({"--leer"});
}
void gallery(App& a, gui::Context&, std::string_view) { a.gallery_open = true; }
void open_file(App& a, gui::Context&, std::string_view) { a.open_dialog(); }
void save(App& a, gui::Context&, std::string_view) {
  if (a.orbela && a.store_target())
    a.save_to_orbela();
  else
    // Without the file-store client a store document is saved where the user chooses.
    a.save_as(a.orbela_file.has_value());
}
void save_to_orbela(App& a, gui::Context&, std::string_view) { a.save_to_orbela(); }
void share(App& a, gui::Context& ctx, std::string_view) { a.share(ctx); }
void open_from_orbela(App& a, gui::Context&, std::string_view) {
  if (!a.orbela) return;
  if (a.orbela->signed_in()) {
    a.orbela->list();
    a.dialog = dialogs::CloudList{};
  } else {
    a.orbela->konto.begin_sign_in(true, false);
  }
}
void account(App& a, gui::Context&, std::string_view) {
  if (!a.orbela) return;
  if (a.orbela->signed_in()) {
    if (a.services.launcher) (void)a.services.launcher->open_url(a.orbela->konto.server());
  } else {
    a.orbela->konto.begin_sign_in(true, false);
  }
}
// The file store's other commands need its client, which this window does not have yet.
void store_later(App&, gui::Context&, std::string_view) {}
void save_as(App& a, gui::Context&, std::string_view) { a.save_as(true); }
void export_pdf(App& a, gui::Context&, std::string_view) { a.export_pdf(); }
void print(App& a, gui::Context&, std::string_view) { a.print(); }
void open_link(App& a, gui::Context&, std::string_view) {
  const auto link = penmoro::editor::link_here(a.editor);
  // The same way as Ctrl+click: the launcher refuses what is no web or mail address, and
  // the window says why nothing opened.
  if (link && a.services.launcher && !a.services.launcher->open_url(link->second)) a.view_state.refused_link = link->second;
}
void insert_picture(App& a, gui::Context&, std::string_view) { a.insert_picture(); }
void properties(App& a, gui::Context&, std::string_view) {
  a.dialog = dialogs::Properties(a.editor.doc.title, a.editor.doc.author);
}
void close(App& a, gui::Context& ctx, std::string_view) { close_window(a, ctx); }
void quit(App& a, gui::Context& ctx, std::string_view) {
  if (a.services.host_running && a.services.host_running()) {
    if (a.services.quit) a.services.quit();
  } else {
    close_window(a, ctx);
  }
}
void assistant(App& a, gui::Context&, std::string_view) { a.assistant_open = true; }
void find(App& a, gui::Context&, std::string_view) { a.search.focus_request = true; }
void replace(App& a, gui::Context&, std::string_view) { a.find_open = a.find_focus = true; }
void font_dialog(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::Font{penmoro::editor::current_fmt(a.editor)}; }
void painter(App& a, gui::Context&, std::string_view) {
  if (a.format_painter)
    a.format_painter.reset();
  else
    a.format_painter = penmoro::editor::current_fmt(a.editor);
}
void copy_format(App& a, gui::Context&, std::string_view) { a.copied_format = penmoro::editor::current_fmt(a.editor); }
void paste_format(App& a, gui::Context&, std::string_view) {
  if (a.copied_format) penmoro::editor::change_format(a.editor, *a.copied_format);
}
void paragraph_dialog(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::Paragraph{}; }
// The Insert tab with its table grid open, where the table's size is chosen.
void insert_table(App& a, gui::Context&, std::string_view) {
  a.ribbon_tab = ribbon::Tab::Insert;
  a.ribbon_state.open_table_picker = true;
}
void link_dialog(App& a, gui::Context&, std::string_view) {
  auto [text, address] = penmoro::editor::link_here(a.editor).value_or(std::pair<std::string, std::string>{});
  a.dialog = dialogs::Link(std::move(text), std::move(address));
}
void contents(App& a, gui::Context&, std::string_view id) { table_of_contents(a, id); }
void picture_watermark(App& a, gui::Context&, std::string_view) {
  a.dialog = dialogs::WatermarkDialog::of(a.editor.doc, true, std::string(i18n::t("Current picture")));
}
void custom_watermark(App& a, gui::Context&, std::string_view) {
  a.dialog = dialogs::WatermarkDialog::of(a.editor.doc, false, std::string(i18n::t("Current picture")));
}
void spelling(App& a, gui::Context&, std::string_view) { a.next_spelling_error(false); }
void word_count(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::WordCount{}; }
void smart_quotes(App& a, gui::Context&, std::string_view) { toggle_setting(a, &penmoro::settings::Settings::smart_quotes); }
void autoformat(App& a, gui::Context&, std::string_view) { toggle_setting(a, &penmoro::settings::Settings::autoformat); }
void marks(App& a, gui::Context&, std::string_view) { a.view_state.show_marks = !a.view_state.show_marks; }
void ruler(App& a, gui::Context&, std::string_view) { toggle_setting(a, &penmoro::settings::Settings::ruler); }
void navigation(App& a, gui::Context&, std::string_view) { toggle_setting(a, &penmoro::settings::Settings::nav); }
void actual_size(App& a, gui::Context&, std::string_view) { set_zoom(a, 1.0f); }
void zoom_in(App& a, gui::Context&, std::string_view) { set_zoom(a, zoom_step(a.settings.zoom, true)); }
void zoom_out(App& a, gui::Context&, std::string_view) { set_zoom(a, zoom_step(a.settings.zoom, false)); }
void fit(App& a, gui::Context& ctx, bool whole_page) {
  if (auto r = content_rect(ctx))
    set_zoom(a, fit_zoom(r->width(), r->height(), a.editor.doc.page_width, a.editor.doc.page_height, a.settings.nav,
                         whole_page));
}
void page_width(App& a, gui::Context& ctx, std::string_view) { fit(a, ctx, false); }
void one_page(App& a, gui::Context& ctx, std::string_view) { fit(a, ctx, true); }
void full_screen(App&, gui::Context& ctx, std::string_view) {
  const auto info = ctx.viewport_info(ctx.current_viewport());
  const bool full = info && info->fullscreen.value_or(false);
  ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(full ? gui::ViewportCommand::Kind::leave_fullscreen
                                                                  : gui::ViewportCommand::Kind::fullscreen));
}
void settings_window(App& a, gui::Context&, std::string_view) { a.preferences_open = true; }
void about(App& a, gui::Context&, std::string_view) { a.about_open = true; }
void shortcut_list(App& a, gui::Context&, std::string_view) { a.dialog = dialogs::Shortcuts{}; }
void web_site(App& a, gui::Context&, std::string_view) {
  // A browser that does not start leaves nothing to report in the window.
  if (a.services.launcher) (void)a.services.launcher->open_url(WEB_SITE);
}

// The families: the id carries its argument after the prefix.
void open_recent(App& a, gui::Context&, std::string_view id) {
  if (auto n = argument(id, RECENT_PREFIX)) {
    auto index = parse_unsigned(*n);
    if (index && *index < a.settings.recent.size()) a.open_path(a.settings.recent[*index]);
  }
}
void appearance(App& a, gui::Context&, std::string_view id) {
  // A word no appearance has changes nothing.
  if (auto code = argument(id, LOOK_PREFIX))
    if (auto look = penmoro::settings::appearance_of(*code)) {
      a.settings.appearance = *look;
      a.save_settings();
    }
}
void ignore_word(App& a, gui::Context&, std::string_view id) {
  if (auto word = argument(id, SPELL_IGNORE_PREFIX)) a.speller.ignore(*word);
}
void learn_word(App& a, gui::Context&, std::string_view id) {
  if (auto word = argument(id, SPELL_LEARN_PREFIX)) a.learn_word(*word);
}
void assistant_document(App& a, gui::Context&, std::string_view id) {
  if (auto json = argument(id, AI_NEW_DOCUMENT_PREFIX)) new_document_from(a, *json);
}

bool in_table(const App& a) {
  const std::size_t para = a.editor.sel.caret.para;
  return para < a.editor.doc.body.size() && a.editor.doc.body[para].cell.has_value();
}
bool has_selection(const App& a) { return !a.editor.sel.collapsed(); }
bool format_copied(const App& a) { return a.copied_format.has_value(); }
bool marks_shown(const App& a) { return a.view_state.show_marks; }
bool ruler_shown(const App& a) { return a.settings.ruler; }
bool navigation_shown(const App& a) { return a.settings.nav; }
bool smart_quotes_on(const App& a) { return a.settings.smart_quotes; }
bool autoformat_on(const App& a) { return a.settings.autoformat; }
bool painter_on(const App& a) { return a.format_painter.has_value(); }
bool look_white(const App& a) { return a.settings.appearance == penmoro::settings::Appearance::White; }
bool look_dark(const App& a) { return a.settings.appearance == penmoro::settings::Appearance::Dark; }
bool look_light(const App& a) { return a.settings.appearance == penmoro::settings::Appearance::Light; }
bool look_system(const App& a) { return a.settings.appearance == penmoro::settings::Appearance::System; }

// [SECTION] The records

// The listed commands first, in menu order; LISTED of them.
constexpr std::size_t LISTED = 116;

constexpr Command TABLE[] = {
    {.id = FILE_NEW, .label = "New Document", .keys = global(ctrl(K::n)), .words = {.de = "neu leer dokument blank", .en = "new blank empty document create", .tr = "yeni boş belge oluştur", .pl = "nowy pusty dokument utwórz"}, .run = new_document},
    {.id = FILE_GALLERY, .label = "New from Template…", .keys = global(ctrl_shift(K::p)), .words = {.de = "vorlage vorlagen galerie brief bericht protokoll template", .en = "template templates gallery letter report minutes", .tr = "şablon galeri mektup rapor tutanak", .pl = "szablon galeria list raport protokół"}, .run = gallery},
    {.id = FILE_OPEN, .label = "Open…", .keys = global(ctrl(K::o)), .words = {.de = "öffnen datei laden open", .en = "open file load browse", .tr = "aç dosya yükle", .pl = "otwórz plik wczytaj"}, .run = open_file},
    {.id = FILE_SAVE, .label = "Save", .keys = global(ctrl(K::s)), .words = {.de = "speichern sichern save", .en = "save store keep", .tr = "kaydet", .pl = "zapisz"}, .run = save},
    {.id = FILE_SAVE_AS, .label = "Save As…", .keys = global(ctrl_shift(K::s)), .words = {.de = "speichern unter kopie exportieren docx txt markdown html", .en = "save as copy export docx txt markdown html", .tr = "farklı kaydet kopya dışa aktar docx txt markdown html", .pl = "zapisz jako kopia eksportuj docx txt markdown html"}, .run = save_as},
    {.id = FILE_PDF, .label = "Export as PDF…", .words = {.de = "pdf exportieren export", .en = "pdf export", .tr = "pdf dışa aktar", .pl = "pdf eksportuj"}, .run = export_pdf},
    {.id = FILE_PRINT, .label = "Print…", .keys = global(ctrl(K::p)), .words = {.de = "drucken drucker ausdruck print", .en = "print printer printout", .tr = "yazdır yazıcı çıktı", .pl = "drukuj drukarka wydruk"}, .run = print},
    {.id = FILE_PROPERTIES, .label = "Properties…", .words = {.de = "eigenschaften titel autor metadaten properties", .en = "properties title author metadata", .tr = "özellikler başlık yazar", .pl = "właściwości tytuł autor"}, .run = properties},
    {.id = FILE_CLOSE, .label = "Close", .keys = global(ctrl(K::w)), .words = {.de = "schließen fenster close", .en = "close window", .tr = "kapat pencere", .pl = "zamknij okno"}, .run = close},
    {.id = ORBELA_SAVE, .label = "Save to Orbela", .words = {.de = "orbela speichern cloud meine dateien hochladen", .en = "orbela save cloud my files upload", .tr = "orbela'a kaydet bulut dosyalarım yükle", .pl = "zapisz w orbela chmura moje pliki prześlij"}, .run = save_to_orbela},
    {.id = ORBELA_OPEN, .label = "Open from Orbela…", .words = {.de = "orbela öffnen cloud meine dateien laden herunterladen", .en = "orbela open cloud my files download", .tr = "orbela'dan aç bulut dosyalarım indir", .pl = "otwórz z orbela chmura moje pliki pobierz"}, .run = open_from_orbela},
    {.id = ORBELA_SHARE, .label = "Share…", .words = {.de = "teilen freigeben freigabe kollegen chat zugriff mit anderen", .en = "share sharing colleagues chat access with others", .tr = "paylaş paylaşım iş arkadaşları erişim", .pl = "udostępnij udostępnianie współpracownicy dostęp"}, .run = share},
    {.id = ORBELA_ACCOUNT, .label = "Orbela Account", .words = {.de = "orbela konto anmelden abmelden account login", .en = "orbela account sign in sign out login logout", .tr = "hesap giriş çıkış oturum", .pl = "konto zaloguj wyloguj"}, .run = account},
    {.id = ORBELA_AI, .label = "Ask Orbela AI", .words = {.de = "ki ai assistent copilot orbela schreiben", .en = "ai assistant copilot orbela write chat", .tr = "yapay zeka asistan yaz", .pl = "sztuczna inteligencja asystent pisz"}, .run = assistant},
    {.id = EDIT_UNDO, .label = "Undo", .keys = ctrl(K::z), .words = {.de = "rückgängig zurück undo", .en = "undo revert back", .tr = "geri al", .pl = "cofnij"}, .run = on_editor},
    {.id = EDIT_REDO, .label = "Redo", .keys = {ctrl_shift(K::z), ctrl(K::y)}, .words = {.de = "wiederholen wiederherstellen redo", .en = "redo repeat restore", .tr = "yinele yeniden yap", .pl = "ponów"}, .run = on_editor},
    {.id = EDIT_CUT, .label = "Cut", .words = {.de = "ausschneiden zwischenablage cut", .en = "cut move remove", .tr = "kes pano", .pl = "wytnij schowek"}, .run = on_editor},
    {.id = EDIT_COPY, .label = "Copy", .words = {.de = "kopieren zwischenablage copy", .en = "copy duplicate", .tr = "kopyala pano", .pl = "kopiuj schowek"}, .run = on_editor},
    {.id = EDIT_PASTE, .label = "Paste", .words = {.de = "einfügen zwischenablage paste", .en = "paste insert", .tr = "yapıştır pano", .pl = "wklej schowek"}, .run = on_editor},
    {.id = EDIT_SELECT_ALL, .label = "Select All", .keys = ctrl(K::a), .words = {.de = "alles markieren auswählen select all", .en = "select all mark everything", .tr = "tümünü seç", .pl = "zaznacz wszystko"}, .run = on_editor},
    {.id = EDIT_FIND, .label = "Find", .keys = global(ctrl(K::f)), .words = {.de = "suchen finden find", .en = "find search look up", .tr = "bul ara", .pl = "znajdź szukaj"}, .run = find},
    {.id = EDIT_REPLACE, .label = "Find and Replace", .keys = {global(ctrl_alt(K::f)), global(ctrl(K::h))}, .words = {.de = "ersetzen suchen replace", .en = "replace find search substitute", .tr = "bul değiştir", .pl = "znajdź zamień"}, .run = replace},
    {.id = FIND_NEXT, .label = "Find Next", .keys = global(ctrl(K::g)), .words = {.de = "weitersuchen nächster treffer next", .en = "find next search again next match", .tr = "sonrakini bul sonraki", .pl = "znajdź następny"}, .run = on_editor},
    {.id = FMT_FONT_DIALOG, .label = "Font…", .keys = ctrl(K::d), .words = {.de = "schriftart dialog font zeichen kapitälchen abstand", .en = "font dialog typeface character small caps spacing", .tr = "yazı tipi karakter aralık", .pl = "czcionka znaki odstępy"}, .run = font_dialog},
    {.id = FMT_BOLD, .label = "Bold", .keys = ctrl(K::b), .words = {.de = "fett fettdruck bold", .en = "bold strong heavy", .tr = "kalın", .pl = "pogrubienie pogrub"}, .run = on_editor},
    {.id = FMT_ITALIC, .label = "Italic", .keys = ctrl(K::i), .words = {.de = "kursiv schräg italic", .en = "italic slanted oblique", .tr = "italik eğik", .pl = "kursywa"}, .run = on_editor},
    {.id = FMT_UNDERLINE, .label = "Underline", .keys = ctrl(K::u), .words = {.de = "unterstrichen unterstreichen underline", .en = "underline underlined", .tr = "altı çizili", .pl = "podkreślenie podkreśl"}, .run = on_editor},
    {.id = FMT_STRIKE, .label = "Strikethrough", .words = {.de = "durchgestrichen durchstreichen strikethrough", .en = "strikethrough strike out crossed", .tr = "üstü çizili", .pl = "przekreślenie"}, .run = on_editor},
    {.id = FMT_SUB, .label = "Subscript", .keys = ctrl(K::equals), .words = {.de = "tiefgestellt subscript index", .en = "subscript index lowered", .tr = "alt simge", .pl = "indeks dolny"}, .run = on_editor},
    {.id = FMT_SUPER, .label = "Superscript", .keys = ctrl_shift(K::plus), .words = {.de = "hochgestellt exponent superscript", .en = "superscript exponent raised", .tr = "üst simge", .pl = "indeks górny"}, .run = on_editor},
    {.id = FMT_CAPS, .label = "All Caps", .keys = ctrl_shift(K::a), .words = {.de = "großbuchstaben versalien caps", .en = "all caps capitals uppercase letters", .tr = "tümü büyük harf", .pl = "wersaliki wielkie litery"}, .run = on_editor},
    {.id = FMT_SMALL_CAPS, .label = "Small Caps", .keys = ctrl_shift(K::k), .words = {.de = "kapitälchen small caps", .en = "small caps capitals", .tr = "küçük büyük harfler", .pl = "kapitaliki"}, .run = on_editor},
    {.id = FMT_GROW, .label = "Increase Font Size", .keys = {ctrl_shift(K::period), Chord{.key = K::unknown, .ctrl = true, .glyph = "]"}}, .words = {.de = "schrift größer vergrößern schriftgrad", .en = "increase font size bigger larger grow", .tr = "yazı tipi büyüt", .pl = "powiększ czcionkę"}, .run = on_editor},
    {.id = FMT_SHRINK, .label = "Decrease Font Size", .keys = {ctrl_shift(K::comma), Chord{.key = K::unknown, .ctrl = true, .glyph = "["}}, .words = {.de = "schrift kleiner verkleinern schriftgrad", .en = "decrease font size smaller shrink", .tr = "yazı tipi küçült", .pl = "zmniejsz czcionkę"}, .run = on_editor},
    {.id = FMT_CLEAR, .label = "Clear Formatting", .words = {.de = "formatierung löschen entfernen zurücksetzen clear", .en = "clear formatting remove reset plain", .tr = "biçimlendirmeyi temizle", .pl = "wyczyść formatowanie"}, .run = on_editor},
    {.id = FMT_PAINTER, .label = "Format Painter", .words = {.de = "format übertragen pinsel painter", .en = "format painter brush copy style", .tr = "biçim boyacısı fırça", .pl = "malarz formatów pędzel"}, .run = painter, .checked = painter_on},
    {.id = FMT_COPY_FORMAT, .label = "Copy Formatting", .keys = ctrl_shift(K::c), .words = {.de = "format kopieren formatierung", .en = "copy formatting format style", .tr = "biçimi kopyala", .pl = "kopiuj formatowanie"}, .run = copy_format},
    {.id = FMT_PASTE_FORMAT, .label = "Paste Formatting", .keys = ctrl_shift(K::v), .words = {.de = "format einfügen formatierung", .en = "paste formatting format style apply", .tr = "biçimi yapıştır", .pl = "wklej formatowanie"}, .run = paste_format, .enabled = format_copied},
    {.id = CASE_CYCLE, .label = "Change Case", .keys = shift(K::f3), .words = {.de = "groß kleinschreibung wechseln case", .en = "change case upper lower capitals", .tr = "büyük küçük harf değiştir", .pl = "wielkość liter zmień"}, .run = on_editor},
    {.id = CASE_SENTENCE, .label = "Sentence case.", .words = {.de = "satzanfang groß", .en = "sentence case capital first", .tr = "tümce düzeni", .pl = "jak w zdaniu"}, .run = on_editor},
    {.id = CASE_LOWER, .label = "lowercase", .words = {.de = "kleinbuchstaben klein", .en = "lowercase small letters", .tr = "küçük harf", .pl = "małe litery"}, .run = on_editor},
    {.id = CASE_UPPER, .label = "UPPERCASE", .words = {.de = "großbuchstaben groß", .en = "uppercase capital letters", .tr = "büyük harf", .pl = "wielkie litery"}, .run = on_editor},
    {.id = CASE_TITLE, .label = "Capitalize Each Word", .words = {.de = "wortanfang groß titel", .en = "capitalize each word title case", .tr = "her sözcük büyük harfle", .pl = "każdy wyraz wielką literą"}, .run = on_editor},
    {.id = CASE_TOGGLE, .label = "tOGGLE cASE", .words = {.de = "umkehren", .en = "toggle case invert swap", .tr = "tersine çevir", .pl = "odwróć"}, .run = on_editor},
    {.id = FMT_PARAGRAPH, .label = "Paragraph…", .words = {.de = "absatz einzug abstand zeilenabstand paragraph", .en = "paragraph indent spacing line spacing", .tr = "paragraf girinti aralık satır aralığı", .pl = "akapit wcięcie odstępy interlinia"}, .run = paragraph_dialog},
    {.id = PARA_LEFT, .label = "Align Left", .keys = ctrl(K::l), .words = {.de = "linksbündig links ausrichten", .en = "align left alignment", .tr = "sola hizala", .pl = "wyrównaj do lewej"}, .run = on_editor},
    {.id = PARA_CENTER, .label = "Center", .keys = ctrl(K::e), .words = {.de = "zentriert zentrieren mitte", .en = "center centre align middle", .tr = "ortala", .pl = "wyśrodkuj"}, .run = on_editor},
    {.id = PARA_RIGHT, .label = "Align Right", .keys = ctrl(K::r), .words = {.de = "rechtsbündig rechts ausrichten", .en = "align right alignment", .tr = "sağa hizala", .pl = "wyrównaj do prawej"}, .run = on_editor},
    {.id = PARA_JUSTIFY, .label = "Justify", .keys = ctrl(K::j), .words = {.de = "blocksatz ausrichten justify", .en = "justify justified block alignment", .tr = "iki yana yasla", .pl = "wyjustuj"}, .run = on_editor},
    {.id = PARA_BULLETS, .label = "Bullets", .keys = ctrl_shift(K::l), .words = {.de = "aufzählung aufzählungszeichen liste punkte bullets", .en = "bullets bulleted list points", .tr = "madde işaretleri liste", .pl = "punktory lista"}, .run = on_editor},
    {.id = PARA_NUMBERS, .label = "Numbering", .words = {.de = "nummerierung nummeriert liste zahlen numbering", .en = "numbering numbered list", .tr = "numaralandırma liste", .pl = "numerowanie lista"}, .run = on_editor},
    {.id = PARA_INDENT, .label = "Increase Indent", .keys = ctrl(K::m), .words = {.de = "einzug vergrößern einrücken", .en = "increase indent indentation", .tr = "girintiyi artır", .pl = "zwiększ wcięcie"}, .run = on_editor},
    {.id = PARA_OUTDENT, .label = "Decrease Indent", .keys = ctrl_shift(K::m), .words = {.de = "einzug verkleinern ausrücken", .en = "decrease indent outdent", .tr = "girintiyi azalt", .pl = "zmniejsz wcięcie"}, .run = on_editor},
    {.id = PARA_LINE_1, .label = "Line Spacing 1.0", .keys = ctrl(K::num1), .words = {.de = "zeilenabstand einfach", .en = "line spacing single", .tr = "satır aralığı tek", .pl = "interlinia pojedyncza"}, .run = on_editor},
    {.id = PARA_LINE_1_5, .label = "Line Spacing 1.5", .keys = ctrl(K::num5), .words = {.de = "zeilenabstand anderthalb", .en = "line spacing one and a half", .tr = "satır aralığı bir buçuk", .pl = "interlinia półtora"}, .run = on_editor},
    {.id = PARA_LINE_2, .label = "Line Spacing 2.0", .keys = ctrl(K::num2), .words = {.de = "zeilenabstand doppelt", .en = "line spacing double", .tr = "satır aralığı çift", .pl = "interlinia podwójna"}, .run = on_editor},
    {.id = PARA_PAGE_BREAK_BEFORE, .label = "Page Break Before", .words = {.de = "seitenumbruch oberhalb neue seite absatz", .en = "page break before new page paragraph", .tr = "öncesinde sayfa sonu yeni sayfa", .pl = "podział strony przed nowa strona"}, .run = on_editor},
    {.id = STYLE_0, .label = "Normal", .keys = ctrl_shift(K::n), .words = {.de = "standard formatvorlage fließtext normal", .en = "normal style default text", .tr = "normal stil", .pl = "normalny styl"}, .run = on_editor},
    {.id = STYLE_1, .label = "Title", .words = {.de = "titel formatvorlage", .en = "title style", .tr = "konu başlığı stil", .pl = "tytuł styl"}, .run = on_editor},
    {.id = STYLE_2, .label = "Subtitle", .words = {.de = "untertitel formatvorlage", .en = "subtitle style", .tr = "alt başlık stil", .pl = "podtytuł styl"}, .run = on_editor},
    {.id = STYLE_3, .label = "Heading 1", .keys = ctrl_alt(K::num1), .words = {.de = "überschrift 1 formatvorlage", .en = "heading 1 style", .tr = "başlık 1 stil", .pl = "nagłówek 1 styl"}, .run = on_editor},
    {.id = STYLE_4, .label = "Heading 2", .keys = ctrl_alt(K::num2), .words = {.de = "überschrift 2 formatvorlage", .en = "heading 2 style", .tr = "başlık 2 stil", .pl = "nagłówek 2 styl"}, .run = on_editor},
    {.id = STYLE_5, .label = "Heading 3", .keys = ctrl_alt(K::num3), .words = {.de = "überschrift 3 formatvorlage", .en = "heading 3 style", .tr = "başlık 3 stil", .pl = "nagłówek 3 styl"}, .run = on_editor},
    {.id = STYLE_6, .label = "Quote", .words = {.de = "zitat formatvorlage", .en = "quote quotation style", .tr = "alıntı stil", .pl = "cytat styl"}, .run = on_editor},
    {.id = STYLE_7, .label = "Code", .words = {.de = "code quelltext formatvorlage", .en = "code source style monospace", .tr = "kod stil", .pl = "kod styl"}, .run = on_editor},
    {.id = INSERT_PAGE_BREAK, .label = "Page Break", .words = {.de = "seitenumbruch neue seite umbruch", .en = "page break new page", .tr = "sayfa sonu yeni sayfa", .pl = "podział strony nowa strona"}, .run = on_editor},
    {.id = INSERT_LINE_BREAK, .label = "Line Break", .words = {.de = "zeilenumbruch umbruch", .en = "line break new line", .tr = "satır sonu", .pl = "podział wiersza"}, .run = on_editor},
    {.id = INSERT_TABLE, .label = "Insert Table", .words = {.de = "tabelle einfügen raster table", .en = "insert table grid", .tr = "tablo ekle", .pl = "wstaw tabelę"}, .run = insert_table},
    {.id = INSERT_PICTURE, .label = "Picture", .words = {.de = "bild grafik foto einfügen picture image", .en = "picture image photo graphic insert", .tr = "resim fotoğraf ekle", .pl = "obraz zdjęcie wstaw"}, .run = insert_picture},
    {.id = INSERT_LINK, .label = "Link", .keys = ctrl(K::k), .words = {.de = "link hyperlink verknüpfung url", .en = "link hyperlink url address", .tr = "bağlantı köprü", .pl = "link hiperłącze"}, .run = link_dialog},
    {.id = INSERT_DATE, .label = "Date", .words = {.de = "datum heute einfügen", .en = "date today insert", .tr = "tarih bugün", .pl = "data dzisiaj"}, .run = on_editor},
    {.id = STORY_HEADER, .label = "Header", .words = {.de = "kopfzeile header", .en = "header page top", .tr = "üst bilgi", .pl = "nagłówek"}, .run = on_editor},
    {.id = STORY_FOOTER, .label = "Footer", .words = {.de = "fußzeile footer", .en = "footer page foot end", .tr = "alt bilgi", .pl = "stopka"}, .run = on_editor},
    {.id = INSERT_FIELD_PAGE, .label = "Page Number Field", .words = {.de = "seitenzahl feld", .en = "page number field", .tr = "sayfa numarası alanı", .pl = "pole numer strony"}, .run = on_editor},
    {.id = INSERT_FIELD_PAGES, .label = "Number of Pages", .words = {.de = "seitenanzahl gesamt feld", .en = "number of pages page count total field", .tr = "sayfa sayısı alanı", .pl = "liczba stron pole"}, .run = on_editor},
    {.id = PAGE_NUMBERS_CENTER, .label = "Page Numbers Bottom Center", .words = {.de = "seitenzahlen unten mitte nummerierung", .en = "page numbers bottom center numbering", .tr = "sayfa numaraları alt orta", .pl = "numery stron na dole środek"}, .run = on_editor},
    {.id = PAGE_NUMBERS_RIGHT, .label = "Page Numbers Bottom Right", .words = {.de = "seitenzahlen unten rechts", .en = "page numbers bottom right", .tr = "sayfa numaraları alt sağ", .pl = "numery stron na dole z prawej"}, .run = on_editor},
    {.id = PAGE_NUMBERS_NONE, .label = "Remove Page Numbers", .words = {.de = "seitenzahlen entfernen", .en = "remove page numbers", .tr = "sayfa numaralarını kaldır", .pl = "usuń numery stron"}, .run = on_editor},
    {.id = TOC_INSERT, .label = "Table of Contents", .words = {.de = "inhaltsverzeichnis verzeichnis toc", .en = "table of contents toc", .tr = "içindekiler tablosu", .pl = "spis treści"}, .run = contents},
    {.id = TOC_UPDATE, .label = "Update Table", .words = {.de = "inhaltsverzeichnis aktualisieren toc", .en = "update table of contents toc refresh", .tr = "içindekileri güncelleştir", .pl = "aktualizuj spis treści"}, .run = contents},
    {.id = WATERMARK_DRAFT, .label = "Watermark: Draft", .words = {.de = "wasserzeichen entwurf draft", .en = "watermark draft", .tr = "filigran taslak", .pl = "znak wodny wersja robocza"}, .run = on_editor},
    {.id = WATERMARK_CONFIDENTIAL, .label = "Watermark: Confidential", .words = {.de = "wasserzeichen vertraulich confidential", .en = "watermark confidential", .tr = "filigran gizli", .pl = "znak wodny poufne"}, .run = on_editor},
    {.id = WATERMARK_PICTURE, .label = "Picture Watermark…", .words = {.de = "wasserzeichen bild logo firmenlogo bildwasserzeichen picture watermark", .en = "picture watermark logo company logo image", .tr = "resim filigranı logo", .pl = "znak wodny z obrazu logo"}, .run = picture_watermark},
    {.id = WATERMARK_DIALOG, .label = "Custom Watermark…", .words = {.de = "wasserzeichen eigenes text anpassen", .en = "custom watermark text", .tr = "özel filigran metin", .pl = "niestandardowy znak wodny tekst"}, .run = custom_watermark},
    {.id = WATERMARK_NONE, .label = "Remove Watermark", .words = {.de = "wasserzeichen entfernen", .en = "remove watermark", .tr = "filigranı kaldır", .pl = "usuń znak wodny"}, .run = on_editor},
    {.id = DESIGN_BORDER, .label = "Page Borders", .words = {.de = "seitenrahmen rahmen linie", .en = "page borders border frame", .tr = "sayfa kenarlıkları çerçeve", .pl = "obramowanie strony ramka"}, .run = on_editor},
    {.id = DESIGN_COLOR_NONE, .label = "No Page Color", .words = {.de = "seitenfarbe hintergrund entfernen", .en = "page color colour background none", .tr = "sayfa rengi arka plan yok", .pl = "kolor strony tło brak"}, .run = on_editor},
    {.id = MARGINS_NORMAL, .label = "Margins: Normal", .words = {.de = "seitenränder ränder normal", .en = "margins normal", .tr = "kenar boşlukları normal", .pl = "marginesy normalne"}, .run = on_editor},
    {.id = MARGINS_NARROW, .label = "Margins: Narrow", .words = {.de = "seitenränder ränder schmal", .en = "margins narrow", .tr = "kenar boşlukları dar", .pl = "marginesy wąskie"}, .run = on_editor},
    {.id = MARGINS_WIDE, .label = "Margins: Wide", .words = {.de = "seitenränder ränder breit", .en = "margins wide", .tr = "kenar boşlukları geniş", .pl = "marginesy szerokie"}, .run = on_editor},
    {.id = PAGE_PORTRAIT, .label = "Portrait", .words = {.de = "hochformat ausrichtung seite", .en = "portrait orientation upright", .tr = "dikey yönlendirme", .pl = "pionowa orientacja"}, .run = on_editor},
    {.id = PAGE_LANDSCAPE, .label = "Landscape", .words = {.de = "querformat ausrichtung seite", .en = "landscape orientation sideways", .tr = "yatay yönlendirme", .pl = "pozioma orientacja"}, .run = on_editor},
    {.id = PAGE_A4, .label = "Paper Size A4", .words = {.de = "papierformat papier a4", .en = "paper size a4", .tr = "kâğıt boyutu a4", .pl = "rozmiar papieru a4"}, .run = on_editor},
    {.id = PAGE_LETTER, .label = "Paper Size US Letter", .words = {.de = "papierformat papier letter usa", .en = "paper size letter us", .tr = "kâğıt boyutu letter", .pl = "rozmiar papieru letter"}, .run = on_editor},
    {.id = TABLE_ROW_ABOVE, .label = "Insert Rows Above", .words = {.de = "zeile einfügen oberhalb tabelle", .en = "insert row above table", .tr = "üste satır ekle tablo", .pl = "wstaw wiersz powyżej tabela"}, .run = on_editor, .enabled = in_table},
    {.id = TABLE_ROW_BELOW, .label = "Insert Rows Below", .words = {.de = "zeile einfügen unterhalb tabelle", .en = "insert row below table", .tr = "alta satır ekle tablo", .pl = "wstaw wiersz poniżej tabela"}, .run = on_editor, .enabled = in_table},
    {.id = TABLE_COL_LEFT, .label = "Insert Columns to the Left", .words = {.de = "spalte einfügen links tabelle", .en = "insert column left table", .tr = "sola sütun ekle tablo", .pl = "wstaw kolumnę z lewej tabela"}, .run = on_editor, .enabled = in_table},
    {.id = TABLE_COL_RIGHT, .label = "Insert Columns to the Right", .words = {.de = "spalte einfügen rechts tabelle", .en = "insert column right table", .tr = "sağa sütun ekle tablo", .pl = "wstaw kolumnę z prawej tabela"}, .run = on_editor, .enabled = in_table},
    {.id = TABLE_DELETE_ROW, .label = "Delete Row", .words = {.de = "zeile löschen tabelle", .en = "delete row table", .tr = "satırı sil tablo", .pl = "usuń wiersz tabela"}, .run = on_editor, .enabled = in_table},
    {.id = TABLE_DELETE_COL, .label = "Delete Column", .words = {.de = "spalte löschen tabelle", .en = "delete column table", .tr = "sütunu sil tablo", .pl = "usuń kolumnę tabela"}, .run = on_editor, .enabled = in_table},
    {.id = TABLE_DELETE, .label = "Delete Table", .words = {.de = "tabelle löschen entfernen", .en = "delete table remove", .tr = "tabloyu sil", .pl = "usuń tabelę"}, .run = on_editor, .enabled = in_table},
    {.id = TOOLS_SPELLING, .label = "Spelling and Grammar", .keys = global(plain(K::f7)), .words = {.de = "rechtschreibung grammatik prüfen spelling f7", .en = "spelling grammar check spell checker f7", .tr = "yazım ve dilbilgisi denetle f7", .pl = "pisownia i gramatyka sprawdź f7"}, .run = spelling},
    {.id = TOOLS_WORD_COUNT, .label = "Word Count", .keys = global(ctrl_shift(K::g)), .words = {.de = "wörter zählen wortanzahl zeichen statistik", .en = "word count characters statistics", .tr = "sözcük sayısı karakter istatistik", .pl = "liczba wyrazów znaki statystyka"}, .run = word_count},
    {.id = VIEW_MARKS, .label = "Show Formatting Marks", .keys = {ctrl_shift(K::num8), ctrl(K::num8)}, .words = {.de = "formatierungszeichen absatzmarke ¶ anzeigen", .en = "formatting marks paragraph mark pilcrow ¶ show hidden", .tr = "biçimlendirme işaretleri paragraf işareti ¶ göster", .pl = "znaki formatowania znacznik akapitu ¶ pokaż"}, .run = marks, .checked = marks_shown},
    {.id = VIEW_RULER, .label = "Ruler", .words = {.de = "lineal ruler", .en = "ruler", .tr = "cetvel", .pl = "linijka"}, .run = ruler, .checked = ruler_shown},
    {.id = VIEW_NAV, .label = "Navigation Pane", .words = {.de = "navigation überschriften gliederung seitenleiste", .en = "navigation headings outline sidebar", .tr = "gezinti bölmesi başlıklar", .pl = "okienko nawigacji nagłówki"}, .run = navigation, .checked = navigation_shown},
    {.id = VIEW_ZOOM_IN, .label = "Zoom In", .keys = {global(ctrl(K::plus)), global(ctrl_shift(K::equals))}, .words = {.de = "vergrößern größer zoom", .en = "zoom in enlarge bigger", .tr = "yakınlaştır büyüt", .pl = "powiększ"}, .run = zoom_in},
    {.id = VIEW_ZOOM_OUT, .label = "Zoom Out", .keys = global(ctrl(K::minus)), .words = {.de = "verkleinern kleiner zoom", .en = "zoom out reduce smaller", .tr = "uzaklaştır küçült", .pl = "pomniejsz"}, .run = zoom_out},
    {.id = VIEW_ZOOM_100, .label = "Actual Size", .keys = global(ctrl(K::num0)), .words = {.de = "100 originalgröße zoom", .en = "100 actual size zoom", .tr = "gerçek boyut yüzde 100", .pl = "rzeczywisty rozmiar 100"}, .run = actual_size},
    {.id = VIEW_PAGE_WIDTH, .label = "Page Width", .words = {.de = "seitenbreite breite zoom", .en = "page width zoom fit", .tr = "sayfa genişliği yakınlaştırma", .pl = "szerokość strony powiększenie"}, .run = page_width},
    {.id = VIEW_ONE_PAGE, .label = "One Page", .words = {.de = "ganze seite zoom", .en = "one page whole page zoom fit", .tr = "tek sayfa tüm sayfa", .pl = "jedna strona cała strona"}, .run = one_page},
    {.id = LOOK_WHITE, .label = "White Appearance", .words = {.de = "weiß hell erscheinungsbild design", .en = "white light appearance theme", .tr = "beyaz görünüm açık", .pl = "biały wygląd jasny"}, .run = appearance, .checked = look_white},
    {.id = LOOK_DARK, .label = "Dark Appearance", .words = {.de = "dunkel dunkelmodus erscheinungsbild dark", .en = "dark mode appearance theme night", .tr = "koyu görünüm karanlık mod", .pl = "ciemny wygląd tryb ciemny"}, .run = appearance, .checked = look_dark},
    {.id = APP_SETTINGS, .label = "Settings", .keys = global(ctrl(K::comma)), .words = {.de = "einstellungen optionen sprache settings", .en = "settings options preferences language", .tr = "ayarlar seçenekler dil", .pl = "ustawienia opcje język"}, .run = settings_window},
    {.id = HELP_SHORTCUTS, .label = "Keyboard Shortcuts", .words = {.de = "tastenkürzel kurzbefehle tastatur hilfe", .en = "keyboard shortcuts keys hotkeys help", .tr = "klavye kısayolları yardım", .pl = "skróty klawiaturowe pomoc"}, .run = shortcut_list},
    {.id = APP_ABOUT, .label = "About Penmoro", .words = {.de = "über version info", .en = "about version info", .tr = "hakkında sürüm bilgi", .pl = "o programie wersja informacje"}, .run = about},

    // Reached from a menu, the context menu, the ribbon or the assistant only.
    {.id = EDIT_DELETE, .run = on_editor, .enabled = has_selection},
    {.id = FIND_PREVIOUS, .run = on_editor},
    {.id = FMT_UNLINK, .run = on_editor},
    {.id = LINK_OPEN, .run = open_link},
    {.id = STORY_BODY, .run = on_editor},
    {.id = MARGINS_MODERATE, .run = on_editor},
    {.id = PAGE_A5, .run = on_editor},
    {.id = PAGE_LEGAL, .run = on_editor},
    {.id = PICTURE_FIT, .run = on_editor},
    {.id = PICTURE_ORIGINAL, .run = on_editor},
    {.id = LOOK_SYSTEM, .run = appearance, .checked = look_system},
    {.id = LOOK_LIGHT, .run = appearance, .checked = look_light},
    {.id = VIEW_FULLSCREEN, .run = full_screen},
    {.id = TOOLS_SMART_QUOTES, .run = smart_quotes, .checked = smart_quotes_on},
    {.id = TOOLS_AUTOFORMAT, .run = autoformat, .checked = autoformat_on},
    {.id = HELP_WEB, .run = web_site},
    {.id = APP_QUIT, .run = quit},
    // Families whose members carry an argument.
    {.id = RECENT_PREFIX, .run = open_recent},
    {.id = LOOK_PREFIX, .run = appearance},
    {.id = SPELL_IGNORE_PREFIX, .run = ignore_word},
    {.id = SPELL_LEARN_PREFIX, .run = learn_word},
    {.id = AI_NEW_DOCUMENT_PREFIX, .run = assistant_document},
    {.id = SYMBOL_PREFIX, .run = on_editor},
    {.id = ORBELA_PREFIX, .run = store_later},
};

// Prefixes whose members run their family's record: the prefix's own, else the first record
// the prefix begins ("style.9" is tried as a style, "para.line.1.15" as a line spacing).
constexpr std::string_view FAMILIES[] = {RECENT_PREFIX,     LOOK_PREFIX,  SPELL_IGNORE_PREFIX, SPELL_LEARN_PREFIX,
                                         AI_NEW_DOCUMENT_PREFIX, ORBELA_PREFIX, LINE_SPACING_PREFIX, STYLE_PREFIX,
                                         SYMBOL_PREFIX, WATERMARK_PREFIX, PAGE_COLOR_PREFIX};

// Any command but an edit starts a new undo step for the next edit.
void after_command(App& a, gui::Context&, std::string_view id) {
  if (!id.starts_with("edit.")) a.editor.history.clear_last_time();
}

}  // namespace

bool window_command(std::string_view id) {
  const Command* c = penmoro::command::dispatch(id);
  return c != nullptr && c->run != on_editor;
}

penmoro::command::Status status(const App& a, std::string_view id) { return penmoro::command::kit().status(a, id); }

float zoom_step(float zoom, bool in) {
  const float z = std::min(std::max(zoom, 0.25f), 5.0f);
  const float stepped = in ? z * 1.1f : z / 1.1f;
  return std::clamp(std::round(stepped * 100.0f), 25.0f, 500.0f) / 100.0f;
}

float fit_zoom(float content_width, float content_height, float page_width_pt, float page_height_pt, bool nav,
               bool whole_page) {
  const float available = content_width - (nav ? 230.0f : 0.0f) - 48.0f - 16.0f;
  float z = available / (page_width_pt * 4.0f / 3.0f);
  if (whole_page) {
    const float by_height = (content_height - 190.0f) / (page_height_pt * 4.0f / 3.0f);
    if (!std::isnan(by_height)) z = std::min(z, by_height);
  }
  if (std::isnan(z)) z = 1.0f;
  return std::clamp(std::round(z * 100.0f), 25.0f, 500.0f) / 100.0f;
}

std::vector<std::uint64_t> paragraph_pages(const penmoro::layout::Layout& l, std::size_t paragraphs) {
  constexpr std::uint64_t NONE = ~std::uint64_t{0};
  std::vector<std::uint64_t> out(paragraphs, NONE);
  for (std::size_t page = 0; page < l.pages.size(); ++page)
    for (const auto& entry : l.pages[page])
      if (entry.first < out.size() && out[entry.first] == NONE) out[entry.first] = page + 1;  // as printed
  // A paragraph without a piece of its own takes the page of the one before it.
  std::uint64_t last = 1;
  for (std::uint64_t& p : out) {
    if (p == NONE) p = last;
    last = p;
  }
  return out;
}

appkit::Ran App::run_command(gui::Context& ctx, std::string_view id) {
  const appkit::Ran ran = penmoro::command::kit().run(*this, ctx, id);
  // Said in the status line, in the language of the moment.
  if (ran == appkit::Ran::unknown) set_note("", appkit::unknown_command(id), clock);
  return ran;
}

}  // namespace app

// [SECTION] The lookups

namespace penmoro::command {

static_assert(std::size(app::TABLE) > app::LISTED);

std::span<const Command> table() { return std::span<const Command>(app::TABLE).first(app::LISTED); }
std::span<const Command> records() { return app::TABLE; }

const Table& kit() {
  static const Table t(app::TABLE, app::FAMILIES, {.after = app::after_command});
  return t;
}

const Command* find(std::string_view id) { return kit().find(id); }
const Command* dispatch(std::string_view id) { return kit().dispatch(id); }

const appkit::Entries<icons::Icon>& entries() {
  static const appkit::Entries<icons::Icon> e{records()};
  return e;
}
std::span<const Entry> listed() { return entries().rows().first(app::LISTED); }
const Entry* entry(std::string_view id) { return entries().find(id); }

}  // namespace penmoro::command
