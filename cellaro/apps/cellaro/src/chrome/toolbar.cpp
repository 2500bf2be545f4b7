// The title band: drag area, centred document title, and the toolbar row with the view
// switch, zoom menu, command search and the tool buttons.
#include <imgui/imgui.h>

#include <cmath>
#include <functional>
#include <string>

#include "chrome/chrome.h"
#include "chrome/draw.h"
#include "command/command.h"
#include "i18n/i18n.h"
#include "icons/icons.h"
#include "look/widgets.h"
#include "look/framed.h"
#include "look/items.h"
#include "menu/tree.h"
#include "plattform/gui/items.h"
#include "search/search.h"

namespace chrome {

namespace gui = plattform::gui;

namespace {

const ImVec2 TOOL{30, 24};

// A menu anchored below its button: a click opens it, a click while it is open closes it.
// The toolkit closes an open menu on the press outside it, before the button sees the press,
// so the button remembers the frame in which its menu was last open.
void menu_below(const char* id, gui::Rect button, bool pressed, const std::function<void()>& content) {
  ImGuiStorage* st = ImGui::GetStateStorage();
  ImGuiID seen = ImGui::GetID((std::string(id) + "-seen").c_str());
  if (pressed && st->GetInt(seen, -10) < ImGui::GetFrameCount() - 1) ImGui::OpenPopup(id);
  ImGui::SetNextWindowPos({button.min.x, button.max.y + 2});
  ImGui::SetNextWindowSizeConstraints({std::max(button.width(), 120.0f), 0}, {FLT_MAX, FLT_MAX});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {6, 6});  // the bands have none
  bool open = ImGui::BeginPopup(id);
  ImGui::PopStyleVar();
  if (open) {
    st->SetInt(seen, ImGui::GetFrameCount());
    look::ItemScope scope(id);
    content();
    ImGui::EndPopup();
  }
}

}  // namespace

bool tool(const char* id, icons::Icon icon, std::string_view tooltip, bool selected, const look::Palette& p,
          bool on_press) {
  gui::Painter pt = draw::painter();
  const look::ToolFills fills{.selected = p.accent.multiply(0.16f).to_im(), .hovered = p.shade.to_im()};
  const look::Response r = look::tool_button(id, TOOL, 6.0f, fills, selected, on_press, [&](const look::Response& b) {
    icons::draw(pt, icon, b.rect, selected ? p.accent : p.muted);
  });
  if (r.hovered && !tooltip.empty()) look::tooltip(tooltip);
  return r.clicked;
}

void segmented(const TitleBand& band, const look::Palette& p, TitleAsked& asked) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  gui::Painter pt = draw::painter();
  pt.rect_filled({at, {at.x + 64, at.y + 24}}, p.shade, 7.0f);
  struct Segment {
    float x;
    const char* tip;
    icons::Icon icon;
    const char* command;
  };
  const Segment segments[] = {{2, "Grid (like Excel)", icons::Icon::Grid, command::VIEW_GRID},
                              {34, "Sheet (like Numbers)", icons::Icon::Canvas, command::VIEW_SHEET}};
  // A click shows at once, before the window runs the command.
  auto on_of = [&](const Segment& s) {
    if (asked.command) return *asked.command == s.command;
    return band.states(s.command).checked.value_or(false);
  };
  ImGui::PushID("seg");
  for (int i = 0; i < 2; ++i) {
    const Segment& s = segments[i];
    gui::Rect r{{at.x + s.x, at.y + 2}, {at.x + s.x + 28, at.y + 22}};
    ImGui::SetCursorScreenPos(r.min);
    ImGui::PushID(i);
    // Painted after its click was taken, and the click seen by the next segment.
    const look::Response b = look::tool_button(s.command, r.size(), 5.0f, {}, false, false, [&](const look::Response& seg) {
      if (seg.clicked) asked.command = s.command;
      const bool on = on_of(s);
      if (on) {
        pt.rect_filled(r, p.surface, 5.0f);
        pt.rect_stroke(r.expand(-0.25f), p.line, 5.0f, 0.5f);
      }
      icons::draw(pt, s.icon, r, on ? p.text : p.muted);
    });
    ImGui::PopID();
    const bool hovered = b.hovered;
    if (hovered) look::tooltip(i18n::t(s.tip));
  }
  ImGui::PopID();
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy({64, 24});
}

void zoom_menu(const TitleBand& band, TitleAsked& asked) {
  const look::Palette& p = theme::palette(band.look, std::nullopt);
  std::string label = zoom_label(band.zoom);
  ImFont* f = draw::font(theme::Family::Regular, 12.0f);
  ImVec2 size = draw::measure(f, 12.0f, label);
  ImVec2 box{std::max(62.0f, size.x + 20), 22};
  ImVec2 at = ImGui::GetCursorScreenPos();
  gui::Rect r{at, {at.x + box.x, at.y + box.y}};
  gui::Painter pt = draw::painter();
  const look::ToolFills fills{.selected = p.shade.to_im(), .hovered = p.shade.to_im()};
  const bool clicked = look::tool_button("zoom", box, 6.0f, fills, ImGui::IsPopupOpen("zoom-menu"), true, [&](const look::Response&) {
    draw::text_mid(pt, r.min.x + (box.x - size.x) * 0.5f - 4, (r.min.y + r.max.y) * 0.5f, p.text, label, 12.0f, f);
    // A small down arrow after the label.
    float ax = r.max.x - 11, ay = (r.min.y + r.max.y) * 0.5f;
    pt.line({ax - 3, ay - 1.5f}, {ax, ay + 1.5f}, p.muted, 1.2f);
    pt.line({ax, ay + 1.5f}, {ax + 3, ay - 1.5f}, p.muted, 1.2f);
  }).clicked;
  place(band.owner, "zoom", r);
  menu_below("zoom-menu", r, clicked, [&] {
    for (float choice : ZOOM_CHOICES) {
      std::string entry = i18n::tf("{}%", static_cast<int>(choice * 100));
      if (look::choice_row(entry + "##" + std::to_string(std::lround(choice * 100)), band.zoom == choice).clicked) {
        asked.zoom = choice;
        ImGui::CloseCurrentPopup();
      }
    }
  });
}

void chart_menu(TitleAsked& asked) {
  for (const char* id : menu::chart_kinds()) {
    std::string label = command::label(command::get(id));
    if (look::choice_row(label, false, {160, 0}).clicked) {
      asked.command = id;
      ImGui::CloseCurrentPopup();
    }
  }
}

TitleAsked toolbar(Context& ctx, const TitleBand& band, std::string& search, bool focus_search, Rect area) {
  const look::Palette& p = theme::palette(band.look, std::nullopt);
  TitleAsked asked;
  const auto [H, inset] = title_band();
  const float L = area.min.x, T = area.min.y, R = area.max.x;
  const float middle = T + H * 0.5f;
  gui::Painter pt = draw::painter();
  std::vector<gui::Rect> widgets;  // where the window must not be dragged

  // 1. The whole band is the drag area; the widgets drawn later take the pointer first.
  ImGui::SetCursorScreenPos(area.min);
  look::hit_area("title-drag", area.size());
  ImGui::SetItemAllowOverlap();

  // 5. The toolbar row.
  const float row_top = T + (H - 26) * 0.5f;
  const float row_left = L + inset;
  float row_right = R - 10;
  if (band.account) {
    Rect button{{row_right - 26, row_top}, {row_right, row_top + 26}};
    asked.account = button;
    widgets.push_back(button);
    row_right -= 26 + 8;
  }
  if (band.assistant > 0) {
    Rect button{{row_right - band.assistant, row_top + 1}, {row_right, row_top + 25}};
    asked.assistant = button;
    widgets.push_back(button);
    row_right -= band.assistant;  // the tools keep their own gap of 6
  }
  auto at = [&](float x, float h) { ImGui::SetCursorScreenPos({x, row_top + (26 - h) * 0.5f}); };
  float x = row_left;
  at(x, 24);
  segmented(band, p, asked);
  widgets.push_back({{x, row_top}, {x + 64, row_top + 26}});
  x += 64 + 2 + 8;
  at(x, 22);
  ImVec2 zoom_at = ImGui::GetCursorScreenPos();
  zoom_menu(band, asked);
  float zoom_w = ImGui::GetItemRectSize().x;
  widgets.push_back({zoom_at, {zoom_at.x + zoom_w, zoom_at.y + 22}});
  x += zoom_w + 2 + 8;

  // The tools, placed from the right: Format, Präsentieren, gap, AutoSumme, Textfeld,
  // Diagramm, Tabelle.
  constexpr float GROUP_RIGHT_GAP = 6;
  float tools_right = row_right - GROUP_RIGHT_GAP;
  // Each tool runs its command and shows its picture; the chart tool opens the chart kinds.
  struct Tool {
    const char* id;
    const char* command;
    const char* tip;
  };
  const Tool right_to_left[] = {{"tool-format", command::VIEW_INSPECTOR, "Format (Sidebar)"},
                                {"tool-present", command::VIEW_PRESENT, "Present"},
                                {"tool-sum", command::FORMULA_AUTOSUM, "AutoSum"},
                                {"tool-text", command::INSERT_TEXT, "Text Box"},
                                {"tool-chart", command::CHART_COLUMN, "Chart"},
                                {"tool-table", command::INSERT_TABLE, "Table"}};
  constexpr int CHART_TOOL = 4;
  float cx = tools_right;
  float lefts[6];
  for (int i = 0; i < 6; ++i) {
    cx -= TOOL.x;
    lefts[i] = cx;
    cx -= 2;
    if (i == 1) cx -= 10;  // after "Präsentieren"
  }
  const float tools_left = cx;

  // 3. The document title, with the mark while it has unsaved changes: centred in the band,
  // else centred between the command search and the tools; the search gives up width for
  // it down to MIN_SEARCH, and a title that still does not fit is cut at its free space.
  constexpr float MIN_SEARCH = 120, TITLE_GAP = 12;
  float search_w = std::min(210.0f, tools_left - 8 - x);
  {
    std::string title = band.doc.title();
    ImFont* tf = draw::font(theme::Family::Semibold, 13.0f);
    ImVec2 ts = draw::measure(tf, 13.0f, title);
    std::string mark;
    ImFont* mf = draw::font(theme::Family::Regular, 11.5f);
    ImVec2 ms{0, 0};
    if (band.doc.dirty) {
      mark = std::string(i18n::t("Edited"));
      ms = draw::measure(mf, 11.5f, mark);
    }
    const float group = ts.x + (mark.empty() ? 0 : 8 + ms.x);
    float tx = L + (R - L - group) * 0.5f;
    if (search_w > 40 && tx < x + search_w + TITLE_GAP)
      search_w = std::max(std::min(search_w, MIN_SEARCH), tx - TITLE_GAP - x);
    const float free_left = search_w > 40 ? x + search_w + TITLE_GAP : x;
    const float free_right = tools_left - TITLE_GAP;
    if (tx < free_left || tx + group > free_right) tx = std::max(free_left, (free_left + free_right - group) * 0.5f);
    const gui::Rect shown{{tx, T}, {std::min(tx + group, free_right), T + H}};
    place(band.owner, "title", shown);
    if (shown.width() > 0) {
      ImGui::PushClipRect({shown.min.x, T}, {free_right, T + H}, true);
      draw::text_mid(pt, tx, middle, p.text, title, 13.0f, tf);
      if (!mark.empty()) draw::text_mid(pt, tx + ts.x + 8, middle, p.faint, mark, 11.5f, mf);
      ImGui::PopClipRect();
    }
  }

  // The command search between the zoom button and the tools.
  if (search_w > 40) {
    gui::Rect field{{x, row_top}, {x + search_w, row_top + 26}};
    ImGui::SetCursorScreenPos(field.min);
    asked.hit = search::field(search, focus_search, band.look, field);
    asked.focus_taken = focus_search;
    widgets.push_back(field);
    place(band.owner, "search", field);
  }

  for (int i = 0; i < 6; ++i) {
    const Tool& t = right_to_left[i];
    at(lefts[i], TOOL.y);
    bool selected = i == 0 && band.states(t.command).checked.value_or(false);
    gui::Rect r{{lefts[i], row_top + 1}, {lefts[i] + TOOL.x, row_top + 25}};
    widgets.push_back(r);
    place(band.owner, t.id, r);
    bool clicked = tool(t.id, command::icon(t.command).value_or(icons::Icon::Plus), i18n::t(t.tip), selected, p,
                        i == CHART_TOOL);
    if (i == CHART_TOOL) menu_below("chart-menu", r, clicked, [&] { chart_menu(asked); });
    else if (clicked) asked.command = t.command;
  }

  // 2. A double click on the free band toggles the maximised state.
  if (look::area_response(area).double_clicked) {
    ImVec2 m = ImGui::GetMousePos();
    bool on_widget = false;
    for (const gui::Rect& w : widgets) on_widget = on_widget || w.contains(m);
    if (!on_widget) {
      bool maximised = ctx.info().maximised.value_or(false);
      ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(maximised ? gui::ViewportCommand::Kind::restore
                                                                          : gui::ViewportCommand::Kind::maximise));
    }
  }
  // Where the system moves the window when it draws no title bar of its own: the band, except
  // its widgets.
  std::vector<gui::HitRegion> regions{{area, gui::HitKind::drag}};
  for (const gui::Rect& w : widgets) regions.push_back({w, gui::HitKind::normal});
  ctx.set_hit_regions(ctx.current_viewport(), std::move(regions));
  return asked;
}

}  // namespace chrome
