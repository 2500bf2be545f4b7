// The drawing step of a window below its menu strip: the title band, the bands, the room of
// the ribbon, the status row, the navigation panel and the page area with its ruler; then the
// format painter, the page view's commands and the queued pictures.
#include "app/draw.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/window.h"
#include "chrome/chrome.h"
#include "penmoro/doc/files.h"
#include "penmoro/editor/char_format.h"
#include "penmoro/editor/find.h"
#include "gallery/gallery.h"
#include "i18n/i18n.h"
#include "penmoro/layout/page.h"
#include "penmoro/layout/shapes.h"
#include "look/look.h"
#include "look/panel.h"
#include "look/progress.h"
#include "menue/leiste.h"
#include "plattform/result.h"
#include "plattform/utf8.h"
#include "status/status.h"
#include "penmoro/view/input.h"
#include "penmoro/view/paint.h"

namespace app {

namespace gui = plattform::gui;

namespace {

constexpr float STATUS_HEIGHT = 26;
constexpr float TABS_HEIGHT = 30;
constexpr float RIBBON_HEIGHT = 96;

struct Margin {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// A fixed part of the window: a borderless toolkit window at `min` of `size` in `fill`, with
// an inner margin and, when asked, a 1-point border in the look's line colour.
template <class Draw>
void panel(const char* id, ImVec2 min, ImVec2 size, look::Color fill, Margin m, const look::Palette* border, Draw&& draw) {
  ImGui::SetNextWindowPos(min);
  ImGui::SetNextWindowSize(size);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollbar |
                                 ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, fill.to_im());
  if (ImGui::Begin(id, nullptr, flags)) {
    if (border) {
      ImDrawList* dl = ImGui::GetWindowDrawList();
      const ImU32 c = border->line.to_im();
      dl->AddLine({min.x, min.y + size.y - 0.5f}, {min.x + size.x, min.y + size.y - 0.5f}, c);
    }
    ImGui::SetCursorPos({m.left, m.top});
    ImGui::PushClipRect({min.x + m.left, min.y + m.top}, {min.x + size.x - m.right, min.y + size.y - m.bottom}, true);
    ImGui::BeginGroup();
    ImGui::PushItemWidth(size.x - m.left - m.right);
    draw();
    ImGui::PopItemWidth();
    ImGui::EndGroup();
    ImGui::PopClipRect();
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
}

// The height a wrapped text takes in a band of this width with these margins.
float wrapped_height(const std::string& text, float width, Margin m) {
  const float h = ImGui::CalcTextSize(text.c_str(), nullptr, false, std::max(1.0f, width - m.left - m.right)).y;
  return h + m.top + m.bottom;
}

bool dark(const App& a) { return a.theme == Theme::Dark; }

}  // namespace

namespace {

std::size_t words_of(const penmoro::doc::Para& p) {
  penmoro::doc::Doc one;
  one.body.assign(1, p);
  return one.word_count();
}

// The counts follow the same edit the layout follows; anything else counts the body again.
void count_words(LayoutCache& c, const penmoro::doc::Doc& d, const penmoro::doc::BodyEdit* edit) {
  std::vector<std::size_t>& w = c.para_words;
  if (edit && edit->first + edit->removed <= w.size() && w.size() - edit->removed + edit->added == d.body.size()) {
    const auto at = w.begin() + static_cast<std::ptrdiff_t>(edit->first);
    w.erase(at, at + static_cast<std::ptrdiff_t>(edit->removed));
    std::vector<std::size_t> added;
    for (std::size_t i = edit->first; i < edit->first + edit->added; ++i) added.push_back(words_of(d.body[i]));
    w.insert(w.begin() + static_cast<std::ptrdiff_t>(edit->first), added.begin(), added.end());
  } else {
    w.clear();
    for (const penmoro::doc::Para& p : d.body) w.push_back(words_of(p));
  }
  c.words = 0;
  for (std::size_t n : w) c.words += n;
}

}  // namespace

void ensure_layout(App& a, float scale) {
  LayoutCache& c = a.layout_cache;
  if (c.layout && !c.stale && c.generation == a.editor.revision && c.scale == scale) return;
  TextKit& kit = text_kit();
  penmoro::doc::Editor& e = a.editor;
  // An edit of the body's paragraphs since the layout was made lays out only those; anything
  // else (settings, fonts, zoom, page setup, undo, another story) lays out the whole document.
  const std::optional<penmoro::doc::BodyEdit>& edit = e.body_edit;
  if (c.layout && !c.stale && c.scale == scale && e.story == penmoro::doc::Story::Body && c.layout->story == penmoro::doc::Story::Body &&
      edit && edit->from == c.generation && edit->to == e.revision) {
    penmoro::layout::relayout(*c.layout, kit.context, kit.set, e.doc, edit->first, edit->removed, edit->added);
    count_words(c, e.doc, &*edit);
  } else {
    // Shaped text kept for the pages last painted (the first ones before any was).
    const auto shown = a.view_state.shown_pages.value_or(std::pair<std::uint64_t, std::uint64_t>{0, 0});
    c.layout = penmoro::layout::layout_with(kit.context, kit.set, e.doc, e.story, e.story_page, scale, nullptr,
                                   penmoro::layout::KeepShaped{shown.first, shown.second});
    count_words(c, e.doc, nullptr);
  }
  e.body_edit.reset();  // the next edits are counted from here
  c.kept.reset();        // what was laid out anew is shaped wherever it is
  c.generation = e.revision;
  c.scale = scale;
  c.pixels_per_point = 1;
  c.stale = false;
}

namespace {

// [SECTION] Title band

void title(App& a, gui::Context& ctx, const look::Palette& look) {
  chrome::TitleView v;
  v.name = penmoro::doc::file_stem(std::filesystem::path(a.document_name()));
  v.state = chrome::save_state(a.orbela_file.has_value(), a.saving, a.editor.modified);
  v.matches = a.editor.find_text.empty() ? 0 : a.editor.find_matches.size();
  a.search.text = a.editor.find_text;
  v.account_cluster = a.orbela.has_value();
  const chrome::TitleAsked asked = chrome::title_band(look, v, a.search);
  a.account_cluster(ctx, look, ImGui::GetWindowPos().x + ImGui::GetWindowWidth(), ImGui::GetWindowPos().y,
                    ImGui::GetWindowHeight());
  for (const std::string& id : asked.commands) a.pending_commands.push_back(id);
  if (asked.text_changed) {
    a.editor.find_text = a.search.text;
    penmoro::editor::search(a.editor);
  }
  if (asked.step) penmoro::editor::find_step(a.editor, *asked.step);
  if (a.search.focused) a.view_state.focused = false;
  if (asked.focus_page) a.view_state.focused = true;
  if (asked.toggle_zoom) {
    const auto info = ctx.viewport_info(ctx.current_viewport());
    const bool zoomed = info && info->maximised.value_or(false);
    ctx.send(ctx.current_viewport(),
             gui::ViewportCommand::of(zoomed ? gui::ViewportCommand::Kind::restore : gui::ViewportCommand::Kind::maximise));
  }
}

// [SECTION] Page area

// A modal dialog keeps the keyboard from the page even when none of its fields has it.
bool modal_open(const App& a) {
  return a.dialog.has_value();
}

void page_area(App& a, gui::Context& ctx, plattform::text::GlyphAtlas& atlas, const look::Palette& look) {
  const ImVec2 origin = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  float ruler = 0;
  if (a.settings.ruler) {
    ruler = chrome::RULER_HEIGHT;
    const float zoom = page_scale(std::clamp(a.settings.zoom, 0.25f, 5.0f));
    const penmoro::doc::Doc& d = a.editor.doc;
    const auto marks = chrome::ruler_marks(origin.x, size.x, d.page_width, d.margins[3], d.margins[1], zoom);
    const std::size_t para = std::min(a.editor.sel.caret.para, d.body.size() - 1);
    const float marker = marks.xl + chrome::marker_indent(d.body[para]) * zoom;
    chrome::ruler(look, gui::Rect{{origin.x, origin.y}, {origin.x + size.x, origin.y + ruler}}, marks, marker);
  }
  // Typing goes to the page whenever nothing else asked for the keyboard.
  const bool modal = modal_open(a);
  if (!ImGui::GetIO().WantTextInput && !a.search.focused && !a.search.focus_request && !modal) a.view_state.focused = true;
  if (modal) a.view_state.focused = false;  // and its caret does not blink beneath it

  ImGui::SetCursorPos({0, ruler});
  const gui::Color desk = gui::Color::rgb(look.canvas.r, look.canvas.g, look.canvas.b);
  ImGui::BeginChild("penmoro-page-area", {size.x, std::max(1.0f, size.y - ruler)}, false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  TextKit& kit = text_kit();
  penmoro::view::Fonts fonts{kit.context, kit.set, atlas};
  a.visible_page = penmoro::view::pages(fonts, a.editor, *a.layout_cache.layout, a.view_state, a.settings.spell ? &a.speller : nullptr,
                               desk, ctx.time(), a.services.launcher.get());
  LayoutCache& c = a.layout_cache;
  if (a.view_state.shown_pages && c.kept != a.view_state.shown_pages) {
    penmoro::layout::keep_near(*c.layout, kit.context, a.view_state.shown_pages->first, a.view_state.shown_pages->second);
    c.kept = a.view_state.shown_pages;
  }
  ImGui::EndChild();
}

}  // namespace

float page_scale(float zoom) { return zoom * 4.0f / 3.0f; }

void dress(Theme theme) { look::apply_style(ImGui::GetStyle(), look::Style::of(theme == Theme::Dark)); }

void draw_window(App& a, gui::Context& ctx, plattform::text::GlyphAtlas& atlas) {
  const look::Palette look = look::Palette::of(dark(a), a.white_look);
  ImVec2 size = ImGui::GetIO().DisplaySize;
  float top = menue::strip_height();
  float bottom = size.y;
  float left = 0;

  const chrome::Lights lights;
  panel("title", {0, top}, {size.x, chrome::band_height(lights)}, look.band, {}, nullptr, [&] { title(a, ctx, look); });
  top += chrome::band_height(lights);

  if (a.update && !a.update_dismissed) {
    const Margin m{16, 16, 6, 6};
    const look::Color fill = look.dark ? look::Color::rgb(0x1E, 0x2A, 0x3C) : look::Color::rgb(0xE8, 0xF0, 0xFB);
    const float h = 40;
    panel("update", {0, top}, {size.x, h}, fill, m, &look, [&] {
      a.update_band(konto_ui::update_band(look, i18n::lang(), a.update->own, a.update->offered));
    });
    top += h;
  }

  if (a.open_error) {
    const Margin m{16, 16, 8, 8};
    const chrome::BandColours c = chrome::failed_colours(look.dark);
    const std::string shown = open_failure_text(*a.open_error);
    const float h = std::max(wrapped_height(shown, size.x - 60, m), 40.0f);
    panel("failed", {0, top}, {size.x, h}, c.fill, m, &look, [&] {
      if (chrome::error_band(shown, c.text)) a.open_error.reset();
    });
    top += h;
  }

  if (a.gallery_open) {
    panel("gallery", {0, top}, {size.x, std::max(0.0f, size.y - top)}, look.canvas, {}, nullptr, [&] {
      if (auto answer = gallery::gallery(look, a.settings.recent)) a.gallery_answer(*answer);
    });
    a.dialogs(ctx);
    if (atlas.end_frame()) ctx.request_repaint(ctx.current_viewport());
    return;
  }

  // Editing a header or footer brings its tab once; a tab chosen meanwhile stays.
  if (a.editor.story != penmoro::doc::Story::Body && a.ribbon_tab != ribbon::Tab::HeaderFooter && !a.tab_switched)
    a.ribbon_tab = ribbon::Tab::HeaderFooter;
  if (a.editor.story == penmoro::doc::Story::Body) a.tab_switched = false;
  // The tab row and the ribbon.
  panel("tabs", {0, top}, {size.x, TABS_HEIGHT}, look.band, {}, nullptr, [&] { tab_row(a, ctx, look); });
  top += TABS_HEIGHT;
  panel("ribbon", {0, top}, {size.x, RIBBON_HEIGHT}, look.panel, {0, 0, 5, 5}, &look, [&] { ribbon_row(a, ctx, look); });
  top += RIBBON_HEIGHT;

  const std::vector<std::string> lost = lost_texts(a.editor.doc.lost);
  const std::string notice =
      chrome::notice_text(a.shared.has_value(), a.shared && a.shared->can_edit, a.shared ? a.shared->owner : "", lost, i18n::lang());
  if (!notice.empty()) {
    const Margin m{16, 16, 8, 8};
    const chrome::BandColours c = chrome::notice_colours(look.dark);
    const float h = wrapped_height(notice, size.x, m);
    panel("lost", {0, top}, {size.x, h}, c.fill, m, &look, [&] { chrome::lost_band(notice, c.text); });
    top += h;
  }

  const float scale = page_scale(std::clamp(a.settings.zoom, 0.25f, 5.0f));
  ensure_layout(a, scale);
  // Commands that waited for a current layout (the table of contents) run now.
  for (const std::string& id : std::exchange(a.follow_up_commands, {})) a.run_command(ctx, id);
  ensure_layout(a, scale);

  bottom -= STATUS_HEIGHT;
  panel("status", {0, bottom}, {size.x, STATUS_HEIGHT}, look.band, {}, nullptr, [&] {
    ImGui::GetWindowDrawList()->AddLine({0, bottom + 0.5f}, {size.x, bottom + 0.5f}, look.line.to_im());
    status::View v;
    v.page = a.visible_page;
    v.pages = a.layout_cache.layout ? a.layout_cache.layout->page_count : 1;
    v.words = a.layout_cache.words;
    v.notice = a.shown_note();
    v.notice_at = a.note_at;
    v.zoom = a.settings.zoom;
    v.nav = a.settings.nav;
    v.link = a.view_state.hovered_link;
    v.language = penmoro::editor::language_at(a.editor);
    status::Asked asked = status::bar(ctx, look, v);
    if (asked.language) penmoro::editor::set_language(a.editor, *asked.language);
    if (asked.word_count) a.dialog = dialogs::WordCount{};
    if (asked.zoom) {
      a.settings.zoom = *asked.zoom;
      a.save_settings();
    }
    for (std::string& id : asked.commands) a.pending_commands.push_back(std::move(id));
  });

  if (a.settings.nav) {
    const auto list = chrome::headings(a.editor.body().get());
    const auto current = chrome::current_heading(list, a.editor.story == penmoro::doc::Story::Body ? a.editor.sel.caret.para : 0);
    const float w = a.nav_width = chrome::panel_width(a.nav_width, 0, size.x);
    panel("nav", {left, top}, {w, std::max(0.0f, bottom - top)}, look.panel, {10, 10, 0, 0}, nullptr, [&] {
      ImGui::GetWindowDrawList()->AddLine({left + w - 0.5f, top}, {left + w - 0.5f, bottom}, look.line.to_im());
      if (auto para = chrome::navigation_panel(look, list, current)) {
        if (a.editor.story != penmoro::doc::Story::Body) a.editor.enter_story(penmoro::doc::Story::Body, 0);
        const std::size_t p = std::min(*para, a.editor.doc.body.size() - 1);
        a.editor.sel = {{p, 0}, {p, 0}};
        a.editor.scroll_to_caret = true;
        a.view_state.focused = true;
      }
      if (const float dx = look::edge_grip("nav-edge", left + w - 3, top, bottom); dx != 0)
        a.nav_width = chrome::panel_width(a.nav_width, dx, size.x);
    });
    left += w;
  }

  if (a.chat.offen && a.chat.zustand == konto_ui::ki::Verfuegbarkeit::Ja) {
    const float w = std::min(340.0f, std::max(0.0f, size.x - left));
    a.assistant_panel(ctx, look, {size.x - w, top}, {w, std::max(0.0f, bottom - top)});
    size.x -= w;
  }

  panel("penmoro-pages", {left, top}, {std::max(0.0f, size.x - left), std::max(0.0f, bottom - top)}, look.canvas, {}, nullptr,
        [&] { page_area(a, ctx, atlas, look); });
  // A file handed over by a second start is read beside the window: the band says so, and
  // Cancel gives it up.
  if (!a.handed.empty()) {
    const std::string name = plattform::repair_utf8(std::filesystem::path(a.handed.front().path).filename().string());
    const std::string what = plattform::fill(i18n::t("Opening “{}”…"), std::vector{name});
    const double now = ImGui::GetTime();
    const double since = a.handed.front().drawn_since.value_or(now);
    a.handed.front().drawn_since = since;
    const look::ProgressBand band{
        .what = what, .cancel = i18n::t("Cancel"), .seconds = now - since, .delay = HANDED_BAND_DELAY};
    if (look::progress_band(ctx, look, band, {{left, top}, {size.x, bottom}})) a.cancel_handed();
  } else if (a.printing) {
    // A print that waits on the printer: Cancel gives it up, and nothing more is sent.
    const std::string what = plattform::fill(i18n::t("Printing “{}”…"), std::vector{a.printing->title});
    const double now = ImGui::GetTime();
    const double since = a.printing->drawn_since.value_or(now);
    a.printing->drawn_since = since;
    const look::ProgressBand band{
        .what = what, .cancel = i18n::t("Cancel"), .seconds = now - since, .delay = HANDED_BAND_DELAY};
    if (look::progress_band(ctx, look, band, {{left, top}, {size.x, bottom}})) a.printing.reset();
  }

  const std::uint64_t before = a.editor.revision;
  penmoro::view::keyboard(a.view_state, modal_open(a), a.editor, *a.layout_cache.layout, ctx.input().events, a.services.clipboard.get());

  // The format painter applies once to a selection made with the pointer on the page.
  if (a.format_painter) {
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left) && !a.editor.sel.collapsed() && a.view_state.focused) {
      penmoro::editor::change_format(a.editor, *a.format_painter);
      a.format_painter.reset();
    } else {
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
  }

  for (const std::string& id : std::exchange(a.view_state.commands, {})) a.run_command(ctx, id);
  if (auto refused = std::exchange(a.view_state.refused_link, std::nullopt))
    a.set_note(plattform::fill(i18n::t("Link not opened. Only web and e-mail addresses are opened: {}"), std::vector{*refused}),
               a.clock);
  a.dialogs(ctx);

  if (a.editor.revision != before || a.editor.revision != a.layout_cache.generation) ctx.request_repaint(ctx.current_viewport());
  if (a.view_state.repaint_in) ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(*a.view_state.repaint_in));
  if (atlas.end_frame()) ctx.request_repaint(ctx.current_viewport());
}

}  // namespace app
