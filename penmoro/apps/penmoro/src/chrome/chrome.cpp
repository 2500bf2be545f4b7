// The title band, the bands, the navigation panel and the ruler.
#include "chrome/chrome.h"
#include "penmoro/editor/ids.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "command/commands.h"
#include "i18n/i18n.h"
#include "look/widgets.h"
#include "popups/popups.h"
#include "plattform/chars.h"
#include "plattform/format.h"
#include "plattform/gui/items.h"

namespace chrome {

namespace gui = plattform::gui;

namespace {

ImVec2 text_size(float size, std::string_view text) {
  return ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
}

void text_at(ImDrawList* dl, float size, ImVec2 at, ImU32 colour, std::string_view text, bool bold = false) {
  dl->AddText(ImGui::GetFont(), size, at, colour, text.data(), text.data() + text.size());
  // The interface has one face: a second pass a little to the right stands in for its bold.
  if (bold) dl->AddText(ImGui::GetFont(), size, {at.x + 0.6f, at.y}, colour, text.data(), text.data() + text.size());
}

// [SECTION] Tool icons

enum class Tool : std::uint8_t { Save, Undo, Redo };

void icon(ImDrawList* dl, Tool t, ImVec2 c, ImU32 colour) {
  if (t == Tool::Save) {
    const ImVec2 a{c.x - 6.5f, c.y - 6.5f}, b{c.x + 6.5f, c.y + 6.5f};
    dl->AddRect(a, b, colour, 2, 0, 1.4f);
    dl->AddRectFilled({a.x + 3, a.y + 1}, {b.x - 3, a.y + 5}, colour, 1);
    dl->AddRect({a.x + 3, c.y + 1}, {b.x - 3, b.y}, colour, 0, 0, 1.2f);
    return;
  }
  // A bent arrow; redo is undo mirrored.
  const float s = t == Tool::Undo ? 1.0f : -1.0f;
  dl->PathArcTo({c.x + s * 0.5f, c.y + 1.5f}, 5, t == Tool::Undo ? -std::numbers::pi_v<float> / 2 : -std::numbers::pi_v<float> / 2, t == Tool::Undo ? std::numbers::pi_v<float> / 2 : -std::numbers::pi_v<float> * 1.5f, 12);
  dl->PathStroke(colour, 0, 1.5f);
  const ImVec2 tip{c.x - s * 5.5f, c.y - 3.5f};
  dl->AddLine({c.x + s * 0.5f, c.y - 3.5f}, tip, colour, 1.5f);
  dl->AddLine(tip, {tip.x + s * 3.5f, tip.y - 3.2f}, colour, 1.5f);
  dl->AddLine(tip, {tip.x + s * 3.5f, tip.y + 3.2f}, colour, 1.5f);
}

// [SECTION] Title band parts

void toolbar(const look::Palette& look, ImVec2 at, std::vector<std::string>& commands) {
  struct Button {
    Tool tool;
    const char* hint;
    const char* id;
  };
  static constexpr Button BUTTONS[] = {{Tool::Save, "Save", penmoro::command::FILE_SAVE},
                                       {Tool::Undo, "Undo", penmoro::command::EDIT_UNDO},
                                       {Tool::Redo, "Redo", penmoro::command::EDIT_REDO}};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (const Button& b : BUTTONS) {
    ImGui::SetCursorScreenPos(at);
    ImGui::PushID(b.id);
    const bool clicked = ImGui::InvisibleButton("tool", {28, 26});
    const look::Response hit = look::last_response();
    ImGui::PopID();
    const ImVec2 end{at.x + 28, at.y + 26};
    if (hit.active)
      dl->AddRectFilled(at, end, look.line.to_im(), 5);
    else if (hit.hovered)
      dl->AddRectFilled(at, end, look.hover.to_im(), 5);
    icon(dl, b.tool, {at.x + 14, at.y + 13}, look.text.to_im());
    if (hit.hovered) look::tooltip(penmoro::command::with_shortcut(b.hint, b.id));
    if (clicked) commands.emplace_back(b.id);
    at.x += 30;
  }
}

void magnifier(ImDrawList* dl, ImVec2 a, ImU32 colour) {
  constexpr float S = 14;
  dl->AddCircle({a.x + 0.42f * S, a.y + 0.42f * S}, 0.26f * S, colour, 16, 1.3f);
  dl->AddLine({a.x + 0.62f * S, a.y + 0.62f * S}, {a.x + 0.88f * S, a.y + 0.88f * S}, colour, 1.8f);
}

void search_field(const look::Palette& look, const TitleView& view, SearchState& s, float x, float centre, TitleAsked& asked) {
  const bool focused = s.focused;
  const auto hits = penmoro::command::search(s.text);
  const std::size_t first = popups::first_command_row(view.matches);
  s.rows = first + hits.size();
  if (s.rows > 0) s.row = std::min(s.row, s.rows - 1);

  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 box{x, centre - 12}, box_end{x + SEARCH_WIDTH, centre + 12};
  dl->AddRectFilled(box, box_end, look.surface.to_im(), 6);
  dl->AddRect(box, box_end, focused ? look.accent.to_im() : look.line.to_im(), 6);
  magnifier(dl, {x + 6, centre - 7}, look.muted.to_im());

  ImGui::SetCursorScreenPos({x + 24, centre - 10});
  ImGui::SetNextItemWidth(SEARCH_WIDTH - 40);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {2, 3});
  ImGui::PushStyleColor(ImGuiCol_FrameBg, look.surface.to_im());
  ImGui::PushStyleColor(ImGuiCol_Text, look.text.to_im());
  if (s.focus_request) {
    ImGui::SetKeyboardFocusHere();
    s.focus_request = false;
  }
  const std::string hint = penmoro::command::with_shortcut("Search or command", penmoro::command::EDIT_FIND);
  char buffer[512];
  const std::size_t n = std::min(s.text.size(), sizeof buffer - 1);
  std::copy_n(s.text.data(), n, buffer);
  buffer[n] = '\0';
  const bool was_active = plattform::gui::is_active(ImGui::GetID("##search"));
  const bool escape = was_active && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
  const bool enter = ImGui::InputTextWithHint("##search", hint.c_str(), buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue);
  const bool changed = s.text != buffer;
  s.focused = look::last_response().active;
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(2);
  if (changed) {
    s.text = buffer;
    s.row = 0;
    asked.text_changed = true;
  }
  if (escape) {
    s.text.clear();
    asked.text_changed = true;
    asked.focus_page = true;
    plattform::gui::clear_active();
    s.focused = false;
  }

  const ImVec2 mouse = ImGui::GetMousePos();
  const bool over_list = s.list_rect && s.list_rect->contains({mouse.x, mouse.y});
  const bool shown = !s.text.empty() && s.rows > 0 && (focused || s.focused || over_list);
  std::optional<std::size_t> chosen;
  if (shown) {
    ImGui::SetNextWindowPos({x, centre + 16});
    ImGui::SetNextWindowSize({SEARCH_WIDTH, 0});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, look.surface.to_im());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {6, 6});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("search-list", nullptr, flags)) {
      plattform::gui::bring_window_to_front();
      popups::search_hits(SEARCH_WIDTH, s.row, look, view.matches, hits, chosen);
      const ImVec2 p = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
      s.list_rect = gui::Rect{{p.x, p.y}, {p.x + size.x, p.y + size.y}};
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
  } else {
    s.list_rect.reset();
  }
  if (!chosen && enter && shown) chosen = s.row;
  if (!chosen) return;
  if (*chosen == 0 && view.matches > 0) {
    asked.step = ImGui::GetIO().KeyShift;
    s.focus_request = true;  // the field keeps the keyboard
    return;
  }
  const std::size_t i = *chosen - first;
  if (*chosen < first || i >= hits.size()) return;
  asked.commands.emplace_back(hits[i]->id);
  s.text.clear();
  asked.text_changed = true;
  asked.focus_page = true;
  s.focused = false;
}

}  // namespace

// [SECTION] Title band

float band_height(const Lights& l) { return l.height + 6; }
float toolbar_left(const Lights& l, float band_left) { return band_left + l.inset + 2 * l.pitch + l.tail + 17; }
float search_left(float right_end, bool account_cluster) {
  return right_end - SEARCH_WIDTH - 14 - (account_cluster ? ACCOUNT_WIDTH : 0);
}

float name_x(float band_centre, float name_width, float state_width, float search_x, float toolbar_x) {
  const float x = std::min(band_centre - name_width / 2, search_x - 12 - name_width - state_width);
  return std::max(x, toolbar_x + 96);
}

std::string_view save_state(bool store_document, bool store_busy, bool modified) {
  if (store_document && store_busy) return "Saving…";
  if (modified) return "Edited";
  if (store_document) return "Saved in Orbela";
  return {};
}

TitleAsked title_band(const look::Palette& look, const TitleView& view, SearchState& search, const Lights& lights) {
  TitleAsked asked;
  const ImVec2 origin = ImGui::GetWindowPos();
  const float width = ImGui::GetWindowWidth();
  const float height = band_height(lights);
  const float centre = origin.y + lights.height / 2 + 3;

  ImGui::SetCursorScreenPos(origin);
  ImGui::InvisibleButton("title-drag", {width, height});
  const look::Response hit = look::last_response();
  if (ImGui::IsItemActivated() && !hit.double_clicked) asked.drag = true;
  if (hit.double_clicked) asked.toggle_zoom = true;
  ImGui::SetItemAllowOverlap();

  const float tools = toolbar_left(lights, origin.x);
  toolbar(look, {tools, centre - 13}, asked.commands);

  const float right = origin.x + width;
  const float s = search_left(right, view.account_cluster);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const std::string state = view.state.empty() ? std::string() : std::string(i18n::t(view.state));
  const float n = text_size(13, view.name).x + 0.6f;
  const float t = state.empty() ? 0 : text_size(12, state).x + 8;
  const float x = name_x(origin.x + width / 2, n, t, s, tools);
  text_at(dl, 13, {x, centre - 13.0f / 2 - 1}, look.text.to_im(), view.name, true);
  if (!state.empty()) text_at(dl, 12, {x + n + 8, centre - 6 - 1}, look.muted.to_im(), state);

  search_field(look, view, search, s, centre, asked);
  return asked;
}

// [SECTION] Bands

std::string notice_text(bool shared, bool can_edit, std::string_view owner, const std::vector<std::string>& lost,
                        plattform::Lang lang) {
  auto fill = [&](std::string_view pattern) { return plattform::fill(pattern, {owner}); };
  using plattform::Lang;
  if (shared && !can_edit) {
    switch (lang) {
      case Lang::En:
        return fill("This file belongs to {}. You can view it but not change it. Anything you change here is saved as your own copy.");
      case Lang::Tr:
        return fill("Bu dosya {} adlı kişiye ait. Görüntüleyebilirsiniz, ancak değiştiremezsiniz. Burada yaptığınız değişiklikleri kendi kopyanız olarak kaydedersiniz.");
      case Lang::Pl:
        return fill("Ten plik należy do użytkownika {}. Możesz go wyświetlać, ale nie zmieniać. To, co tu zmienisz, zapiszesz jako własną kopię.");
      default:
        return fill("Diese Datei gehört {}. Sie können sie ansehen, aber nicht ändern. Was Sie hier ändern, speichern Sie als eigene Kopie.");
    }
  }
  if (shared && lost.empty()) {
    switch (lang) {
      case Lang::En:
        return fill("This file belongs to {}. Saving writes a new version into their file; AutoSave is off here.");
      case Lang::Tr:
        return fill("Bu dosya {} adlı kişiye ait. Kaydetmek o dosyaya yeni bir sürüm yazar; burada otomatik kaydetme kapalıdır.");
      case Lang::Pl:
        return fill("Ten plik należy do użytkownika {}. Zapis tworzy nową wersję w tym pliku; autozapis jest tu wyłączony.");
      default:
        return fill("Diese Datei gehört {}. Speichern schreibt eine neue Fassung in diese Datei; automatisch gespeichert wird hier nicht.");
    }
  }
  if (lost.empty()) return {};
  std::string list;
  for (const std::string& l : lost) list += (list.empty() ? "" : ", ") + l;
  return std::string(i18n::t("This Word document contains what Penmoro can't handle yet:")) + " " + list + ". " +
         std::string(i18n::t("It is missing or simplified here. The original stays as it was: Penmoro saves your changes as a copy."));
}

BandColours failed_colours(bool dark) {
  if (dark) return BandColours{look::Color::rgb(0x40, 0x1F, 0x1C), look::Color::rgb(0xF5, 0xC6, 0xC0)};
  return BandColours{look::Color::rgb(0xFD, 0xE8, 0xE6), look::Color::rgb(0x7A, 0x1B, 0x12)};
}
BandColours notice_colours(bool dark) {
  if (dark) return BandColours{look::Color::rgb(0x3A, 0x31, 0x18), look::Color::rgb(0xF2, 0xDE, 0xA8)};
  return BandColours{look::Color::rgb(0xFF, 0xF4, 0xD6), look::Color::rgb(0x5C, 0x43, 0x00)};
}

bool error_band(std::string_view message, look::Color text) {
  const std::string ok = std::string(i18n::t("OK"));
  const float button = ImGui::CalcTextSize(ok.c_str()).x + 16;
  // The band's item width is its content width within the margins.
  const float width = ImGui::CalcItemWidth();
  const float y = ImGui::GetCursorPosY();
  ImGui::PushStyleColor(ImGuiCol_Text, text.to_im());
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(0.0f, width - button - 12));
  ImGui::TextUnformatted(message.data(), message.data() + message.size());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::SetCursorPos({ImGui::GetCursorPosX() + width - button, y - 3});
  return ImGui::Button(ok.c_str(), {button, 0});
}

void lost_band(std::string_view text, look::Color colour) {
  // Wrapped within the band's margins, as its height was measured: wrapping at the window's
  // edge ran the line ends under the right margin, where they were cut.
  const float width = ImGui::CalcItemWidth();
  // A glyph's edge may reach a fraction of a point into the margins beside the text.
  const ImVec2 window = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  ImGui::PushClipRect(window, {window.x + size.x, window.y + size.y}, false);
  ImGui::PushStyleColor(ImGuiCol_Text, colour.to_im());
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::PopClipRect();
}

// [SECTION] Navigation

std::array<std::string, 4> assistant_suggestions() {
  return {std::string(i18n::t("Summarize this document")), std::string(i18n::t("Write a letter to …")),
          std::string(i18n::t("Create a table of contents")), std::string(i18n::t("Check the spelling and wording"))};
}

std::vector<Heading> headings(const penmoro::doc::Doc& d) {
  std::vector<Heading> out;
  for (std::size_t i = 0; i < d.body.size(); ++i) {
    const penmoro::doc::Para& p = d.body[i];
    std::uint8_t level = 0;
    switch (p.style) {
      case penmoro::doc::Style::Title: level = 0; break;
      case penmoro::doc::Style::Heading1: level = 1; break;
      case penmoro::doc::Style::Heading2: level = 2; break;
      case penmoro::doc::Style::Heading3: level = 3; break;
      default: continue;
    }
    std::string text = p.text();
    if (plattform::trim(text).empty()) continue;
    out.push_back({i, level, std::move(text)});
  }
  return out;
}

std::optional<std::size_t> current_heading(const std::vector<Heading>& list, std::size_t caret_para) {
  std::optional<std::size_t> current;
  for (std::size_t i = 0; i < list.size() && list[i].index <= caret_para; ++i) current = i;
  return current;
}

std::optional<std::size_t> navigation_panel(const look::Palette& look, const std::vector<Heading>& list,
                                            std::optional<std::size_t> current) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImGui::Dummy({1, 12});
  const std::string title = std::string(i18n::t("Navigation"));
  text_at(dl, 13, ImGui::GetCursorScreenPos(), look.text.to_im(), title, true);
  ImGui::Dummy({1, 13 + 8});
  if (list.empty()) {
    const std::string none = std::string(i18n::t("Headings appear here."));
    text_at(dl, 12, ImGui::GetCursorScreenPos(), look.muted.to_im(), none);
    return std::nullopt;
  }
  std::optional<std::size_t> clicked;
  ImGui::BeginChild("headings", {0, 0}, false);
  dl = ImGui::GetWindowDrawList();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});  // the rows touch
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Heading& h = list[i];
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float w = std::max(1.0f, ImGui::GetContentRegionAvail().x);
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::InvisibleButton("h", {w, 26})) clicked = h.index;
    const look::Response hit = look::last_response();
    ImGui::PopID();
    const bool is_current = current == i;
    if (is_current)
      dl->AddRectFilled(at, {at.x + w, at.y + 26}, look.accent_tint.to_im(), 5);
    else if (hit.hovered)
      dl->AddRectFilled(at, {at.x + w, at.y + 26}, look.hover.to_im(), 5);
    const float indent = 8 + 14 * static_cast<float>(std::max(static_cast<int>(h.level) - 1, 0));
    dl->PushClipRect(at, {at.x + w, at.y + 26}, true);
    text_at(dl, 12.5f, {at.x + indent, at.y + (26 - 12.5f) / 2 - 1}, is_current ? look.accent.to_im() : look.text.to_im(), h.text,
            h.level <= 1);
    dl->PopClipRect();
  }
  ImGui::PopStyleVar();
  ImGui::EndChild();
  return clicked;
}

float panel_width(float width, float dx, float window_width, float keep) {
  return std::max(96.0f, std::min(width + dx, window_width - keep));
}

// [SECTION] Ruler

RulerMarks ruler_marks(float left, float width, float page_width, float margin_left, float margin_right, float zoom) {
  RulerMarks m;
  const float paper = page_width * zoom;
  m.x0 = std::max(left + width / 2 - 6 - paper / 2, left + 24);
  m.x1 = m.x0 + paper;
  m.xl = m.x0 + margin_left * zoom;
  m.xr = m.x0 + paper - margin_right * zoom;
  const float step = 28.346457f * zoom / 2;
  if (step <= 0) return m;
  for (int i = 1; m.xl + static_cast<float>(i) * step < m.xr - 2; ++i) {
    const float x = m.xl + static_cast<float>(i) * step;
    if (i % 2 == 1)
      m.ticks.push_back(x);
    else
      m.numbers.emplace_back(x, i / 2);
  }
  return m;
}

float marker_indent(const penmoro::doc::Para& p) {
  if (p.list) return (static_cast<float>(p.list->level) + 1) * 36;
  return p.indent_left;
}

void ruler(const look::Palette& look, gui::Rect r, const RulerMarks& m, float marker_x) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(r.min, r.max, look.band.to_im());
  dl->AddLine({r.min.x, r.max.y - 0.5f}, {r.max.x, r.max.y - 0.5f}, look.line.to_im());
  const float top = r.min.y + 4, bottom = r.max.y - 4, mid = (r.min.y + r.max.y) / 2;
  dl->AddRectFilled({m.x0, top}, {m.x1, bottom}, look.line.to_im(), 2);
  dl->AddRectFilled({m.xl, top}, {m.xr, bottom}, look.surface.to_im());
  for (float x : m.ticks) dl->AddRectFilled({x - 0.5f, mid - 2}, {x + 0.5f, mid + 2}, look.muted.to_im());
  for (const auto& [x, n] : m.numbers) {
    const std::string label = std::to_string(n);
    const ImVec2 size = text_size(9, label);
    text_at(dl, 9, {x - size.x / 2, mid - size.y / 2}, look.muted.to_im(), label);
  }
  const ImU32 accent = look.accent.to_im();
  dl->AddTriangleFilled({marker_x - 5, top - 1}, {marker_x + 5, top - 1}, {marker_x, top + 4}, accent);
  dl->AddTriangleFilled({marker_x - 5, bottom + 1}, {marker_x + 5, bottom + 1}, {marker_x, bottom - 4}, accent);
}

}  // namespace chrome
