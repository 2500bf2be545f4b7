// The one dispatcher of a window: every command id, from the keys, the menus, the title band,
// the ribbon and the assistant, ends here. Window-level commands are handled here; every
// other id goes to the editor.
//
// [SECTION] index: argument forms; zoom; table of contents; assistant documents; the table
// of actions.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "editor/ids.h"
#include "doc/files.h"
#include "doc/templates.h"
#include "doc/text.h"
#include "editor/char_format.h"
#include "editor/commands.h"
#include "editor/objects.h"
#include "editor/para_format.h"
#include "i18n/i18n.h"
#include "view/clipboard.h"

namespace app {

namespace gui = plattform::gui;
using namespace command;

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

std::string translate(std::string_view key) { return std::string(i18n::t(key)); }

void close_window(App& a, gui::Context& ctx) {
  if (a.editor.modified) {
    a.ask_unsaved = 1;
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
    if (a.editor.story != doc::Story::Body) a.editor.enter_story(doc::Story::Body, 0);
    a.follow_up_commands.emplace_back(id);
    return;
  }
  const bool has_toc = std::any_of(a.editor.doc.body.begin(), a.editor.doc.body.end(), [](const doc::Para& p) {
    return p.style == doc::Style::Toc1 || p.style == doc::Style::Toc2 || p.style == doc::Style::Toc3;
  });
  if (!has_toc && id != TOC_INSERT) return;
  editor::insert_toc(a.editor, paragraph_pages(*c.layout, a.editor.doc.body.size()), translate);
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

  const settings::Settings& s = a.settings;
  const auto n = number > 0xFFFFFFFFull ? 0u : static_cast<std::uint32_t>(number);
  doc::Doc d;
  if (n == 0 && !markdown.empty()) {
    d = doc::text::read_markdown(markdown);
    d.font = doc::share(s.font);
    d.font_size = s.size;
    d.author = s.author;
  } else {
    d = doc::templates::build(n, s.font, s.author, s.size);
    if (!markdown.empty()) {
      doc::Doc md = doc::text::read_markdown(markdown);
      std::size_t last = d.body.size() - 1;
      std::size_t offset = d.body[last].len();
      doc::Pos at{last, offset};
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
  std::string name = title.empty() ? translate("Document1") : title;
  std::replace(name.begin(), name.end(), '/', '-');
  std::replace(name.begin(), name.end(), '\\', '-');
  // A private folder: a shared one would let other users read or squat the name. The new
  // window takes the file as a draft without a path, so Save asks where it goes.
  std::error_code ec;
  std::filesystem::create_directories(drafts_dir(), ec);
  const std::filesystem::path path = drafts_dir() / (name + ".docx");
  auto written = doc::save(d, path);
  if (!written) {
    a.set_note(written.error().message, a.clock);
    return;
  }
  if (a.services.new_window) a.services.new_window({written->string()});
}

// [SECTION] The table of actions

using Action = void (*)(App&, gui::Context&);

void toggle_setting(App& a, bool settings::Settings::*field) {
  a.settings.*field = !(a.settings.*field);
  a.save_settings();
}

const std::map<std::string_view, Action>& actions() {
  static const std::map<std::string_view, Action> table = {
      {FILE_NEW, [](App& a, gui::Context&) {
         if (a.untouched())
           a.gallery_open = false;
         else if (a.services.new_window)
           a.services.new_window({"--leer"});
       }},
      {FILE_GALLERY, [](App& a, gui::Context&) { a.gallery_open = true; }},
      {FILE_OPEN, [](App& a, gui::Context&) { a.open_dialog(); }},
      {FILE_SAVE, [](App& a, gui::Context&) {
         if (a.orbela && a.store_target())
           a.save_to_orbela();
         else
           // Without the file-store client a store document is saved where the user chooses.
           a.save_as(a.orbela_file.has_value());
       }},
      {ORBELA_SAVE, [](App& a, gui::Context&) { a.save_to_orbela(); }},
      {ORBELA_SHARE, [](App& a, gui::Context& ctx) { a.share(ctx); }},
      {ORBELA_OPEN, [](App& a, gui::Context&) {
         if (!a.orbela) return;
         if (a.orbela->signed_in()) {
           a.orbela->list();
           a.files_dialog_open = true;
         } else {
           a.orbela->konto.begin_sign_in(true, false);
         }
       }},
      {ORBELA_ACCOUNT, [](App& a, gui::Context&) {
         if (!a.orbela) return;
         if (a.orbela->signed_in()) {
           if (a.services.launcher) (void)a.services.launcher->open_url(a.orbela->konto.server());
         } else {
           a.orbela->konto.begin_sign_in(true, false);
         }
       }},
      {FILE_SAVE_AS, [](App& a, gui::Context&) { a.save_as(true); }},
      {FILE_PDF, [](App& a, gui::Context&) { a.export_pdf(); }},
      {FILE_PRINT, [](App& a, gui::Context&) { a.print(); }},
      {LINK_OPEN, [](App& a, gui::Context&) {
         const auto link = editor::link_here(a.editor);
         // The same way as Ctrl+click: the launcher refuses what is no web or mail address, and
         // the window says why nothing opened.
         if (link && a.services.launcher && !a.services.launcher->open_url(link->second)) a.view_state.refused_link = link->second;
       }},
      {INSERT_PICTURE, [](App& a, gui::Context&) { a.insert_picture(); }},
      {FILE_PROPERTIES, [](App& a, gui::Context&) { a.properties_dialog.emplace(a.editor.doc.title, a.editor.doc.author); }},
      {FILE_CLOSE, close_window},
      {APP_QUIT, [](App& a, gui::Context& ctx) {
         if (a.services.host_running && a.services.host_running()) {
           if (a.services.quit) a.services.quit();
         } else {
           close_window(a, ctx);
         }
       }},
      {ORBELA_AI, [](App& a, gui::Context&) { a.assistant_open = true; }},
      {EDIT_FIND, [](App& a, gui::Context&) { a.search.focus_request = true; }},
      {EDIT_REPLACE, [](App& a, gui::Context&) { a.find_open = true; }},
      {FMT_FONT_DIALOG, [](App& a, gui::Context&) { a.font_dialog = editor::current_fmt(a.editor); }},
      {FMT_PAINTER, [](App& a, gui::Context&) {
         if (a.format_painter)
           a.format_painter.reset();
         else
           a.format_painter = editor::current_fmt(a.editor);
       }},
      {FMT_COPY_FORMAT, [](App& a, gui::Context&) { a.copied_format = editor::current_fmt(a.editor); }},
      {FMT_PASTE_FORMAT, [](App& a, gui::Context&) {
         if (a.copied_format) editor::change_format(a.editor, *a.copied_format);
       }},
      {FMT_PARAGRAPH, [](App& a, gui::Context&) { a.paragraph_open = true; }},
      {INSERT_TABLE, [](App& a, gui::Context&) { a.ribbon_tab = 2; }},
      {INSERT_LINK, [](App& a, gui::Context&) {
         a.link_dialog = editor::link_here(a.editor).value_or(std::pair<std::string, std::string>{});
       }},
      {TOC_INSERT, [](App& a, gui::Context&) { table_of_contents(a, TOC_INSERT); }},
      {TOC_UPDATE, [](App& a, gui::Context&) { table_of_contents(a, TOC_UPDATE); }},
      {WATERMARK_PICTURE, [](App& a, gui::Context&) { a.watermark_dialog = dialogs::WatermarkDialog::of(a.editor.doc, true, translate("Current picture")); }},
      {WATERMARK_DIALOG, [](App& a, gui::Context&) { a.watermark_dialog = dialogs::WatermarkDialog::of(a.editor.doc, false, translate("Current picture")); }},
      {TOOLS_SPELLING, [](App& a, gui::Context&) { a.next_spelling_error(false); }},
      {TOOLS_WORD_COUNT, [](App& a, gui::Context&) { a.word_count_open = true; }},
      {TOOLS_SMART_QUOTES, [](App& a, gui::Context&) { toggle_setting(a, &settings::Settings::smart_quotes); }},
      {TOOLS_AUTOFORMAT, [](App& a, gui::Context&) { toggle_setting(a, &settings::Settings::autoformat); }},
      {VIEW_MARKS, [](App& a, gui::Context&) { a.view_state.show_marks = !a.view_state.show_marks; }},
      {VIEW_RULER, [](App& a, gui::Context&) { toggle_setting(a, &settings::Settings::ruler); }},
      {VIEW_NAV, [](App& a, gui::Context&) { toggle_setting(a, &settings::Settings::nav); }},
      {VIEW_ZOOM_100, [](App& a, gui::Context&) { set_zoom(a, 1.0f); }},
      {VIEW_ZOOM_IN, [](App& a, gui::Context&) { set_zoom(a, zoom_step(a.settings.zoom, true)); }},
      {VIEW_ZOOM_OUT, [](App& a, gui::Context&) { set_zoom(a, zoom_step(a.settings.zoom, false)); }},
      {VIEW_PAGE_WIDTH, [](App& a, gui::Context& ctx) {
         if (auto r = content_rect(ctx))
           set_zoom(a, fit_zoom(r->width(), r->height(), a.editor.doc.page_width, a.editor.doc.page_height, a.settings.nav, false));
       }},
      {VIEW_ONE_PAGE, [](App& a, gui::Context& ctx) {
         if (auto r = content_rect(ctx))
           set_zoom(a, fit_zoom(r->width(), r->height(), a.editor.doc.page_width, a.editor.doc.page_height, a.settings.nav, true));
       }},
      {VIEW_FULLSCREEN, [](App&, gui::Context& ctx) {
         const auto info = ctx.viewport_info(ctx.current_viewport());
         const bool full = info && info->fullscreen.value_or(false);
         ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(full ? gui::ViewportCommand::Kind::leave_fullscreen
                                                                         : gui::ViewportCommand::Kind::fullscreen));
       }},
      {APP_SETTINGS, [](App& a, gui::Context&) { a.preferences_open = true; }},
      {APP_ABOUT, [](App& a, gui::Context&) { a.about_open = true; }},
      {HELP_SHORTCUTS, [](App& a, gui::Context&) { a.shortcuts_open = true; }},
      {HELP_WEB, [](App& a, gui::Context&) {
         // A browser that does not start leaves nothing to report in the window.
         if (a.services.launcher) (void)a.services.launcher->open_url(WEB_SITE);
       }},
  };
  return table;
}

editor::Clipboard clipboard_of(App& a) {
  gui::Clipboard* system = a.services.clipboard.get();
  editor::Clipboard c;
  c.cut = [system](doc::Editor& e) { view::cut(e, system); };
  c.copy = [system](doc::Editor& e) { view::copy(e, system); };
  c.text = [system] { return view::clipboard_text(system); };
  c.paste = [](doc::Editor& e, std::string_view text) { view::paste(e, text); };
  return c;
}

void run_action(App& a, gui::Context& ctx, std::string_view id) {
  if (auto it = actions().find(id); it != actions().end()) {
    it->second(a, ctx);
    return;
  }
  if (auto n = argument(id, RECENT_PREFIX)) {
    auto index = parse_unsigned(*n);
    if (index && *index < a.settings.recent.size()) a.open_path(a.settings.recent[*index]);
    return;
  }
  if (auto code = argument(id, LOOK_PREFIX)) {
    a.settings.appearance = std::string(*code);
    a.save_settings();
    return;
  }
  if (auto word = argument(id, SPELL_IGNORE_PREFIX)) {
    a.speller.ignore(*word);
    return;
  }
  if (auto word = argument(id, SPELL_LEARN_PREFIX)) {
    a.speller.learn(*word);
    return;
  }
  if (auto json = argument(id, AI_NEW_DOCUMENT_PREFIX)) {
    new_document_from(a, *json);
    return;
  }
  // The file store's commands need its client, which this window does not have yet.
  if (id.starts_with("orbela.")) return;
  editor::run(a.editor, id, clipboard_of(a));
}

}  // namespace

bool window_command(std::string_view id) {
  if (actions().count(id) > 0 || id.starts_with("orbela.")) return true;
  for (std::string_view prefix : {RECENT_PREFIX, LOOK_PREFIX, SPELL_IGNORE_PREFIX, SPELL_LEARN_PREFIX, AI_NEW_DOCUMENT_PREFIX})
    if (id.starts_with(prefix)) return true;
  return false;
}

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

std::vector<std::uint64_t> paragraph_pages(const layout::Layout& l, std::size_t paragraphs) {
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

void App::run_command(gui::Context& ctx, std::string_view id) {
  run_action(*this, ctx, id);
  // Any command but an edit starts a new undo step for the next edit.
  if (!id.starts_with("edit.")) editor.history.clear_last_time();
}

}  // namespace app
