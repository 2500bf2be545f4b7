// The drawing step of a window: the title band, the slide navigator, the slide in the central
// area, the start screen over everything, and the notice.
#include <imgui/imgui.h>

#include <algorithm>
#include <string>

#include "app/window.h"
#include "canvas/canvas.h"
#include "command/command.h"
#include "i18n/i18n.h"
#include "look/items.h"
#include "look/look.h"
#include "look/panel.h"
#include "plattform/gui/painter.h"

namespace app {

namespace gui = plattform::gui;

namespace {

constexpr float TITLE_HEIGHT = 44;
constexpr float NAVIGATOR_WIDTH = 200;
constexpr float MARGIN = 32;

void title_band(const App& a, const look::Look& l, ImVec2 size) {
  look::panel("title", {0, 0}, {size.x, TITLE_HEIGHT}, l.band, [&] {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const std::string name = a.window_title();
    const float w = ImGui::CalcTextSize(name.c_str()).x;
    dl->AddText({(size.x - w) / 2, (TITLE_HEIGHT - ImGui::GetFontSize()) / 2}, l.text.im(), name.c_str());
    dl->AddLine({0, TITLE_HEIGHT - 0.5f}, {size.x, TITLE_HEIGHT - 0.5f}, l.line.im());
    look::note_item("title", {{0, 0}, {size.x, TITLE_HEIGHT}});
  });
}

void navigator(App& a, const look::Look& l, ImVec2 min, ImVec2 size) {
  look::panel("navigator", min, size, l.ribbon, [&] {
    const look::ItemScope scope("navigator");
    const model::Deck& deck = a.doc.deck;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    gui::Painter painter(dl);
    const float w = size.x - 48;
    const float zoom = w / std::max(1.0f, deck.width);
    float y = min.y + 16;
    for (std::size_t i = 0; i < deck.slides.size() && y < min.y + size.y; ++i) {
      const float h = deck.height * zoom;
      const std::string number = std::to_string(i + 1);
      dl->AddText({min.x + 12, y}, l.muted.im(), number.c_str());
      canvas::canvas_slide(painter, a.slides, deck, deck.slides[i], static_cast<unsigned>(i + 1), {min.x + 36, y}, zoom);
      const bool current = i == a.current;
      dl->AddRect({min.x + 33, y - 3}, {min.x + 39 + w, y + h + 3}, current ? l.accent.im() : l.line.im(), 4, 0,
                  current ? 2.5f : 1.0f);
      ImGui::SetCursorScreenPos({min.x + 36, y});
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::InvisibleButton("slide", {w, h})) a.current = i;
      ImGui::PopID();
      look::note_item(number, {{min.x + 36, y}, {min.x + 36 + w, y + h}});
      y += h + 18;
    }
    dl->AddLine({min.x + size.x - 0.5f, min.y}, {min.x + size.x - 0.5f, min.y + size.y}, l.line.im());
  });
}

// The current slide as large as the area allows, centred.
void central(App& a, const look::Look& l, ImVec2 min, ImVec2 size) {
  look::panel("canvas", min, size, l.canvas, [&] {
    const model::Deck& deck = a.doc.deck;
    const float zoom = std::max(0.01f, std::min((size.x - 2 * MARGIN) / std::max(1.0f, deck.width),
                                                (size.y - 2 * MARGIN) / std::max(1.0f, deck.height)));
    const gui::Vec2 origin{min.x + (size.x - deck.width * zoom) / 2, min.y + (size.y - deck.height * zoom) / 2};
    gui::Painter painter(ImGui::GetWindowDrawList());
    painter.shadow({origin, {origin.x + deck.width * zoom, origin.y + deck.height * zoom}}, 0, 12,
                   gui::Color::premultiplied(0, 0, 0, 40), {0, 2});
    canvas::canvas_slide(painter, a.slides, deck, a.current_slide(), static_cast<unsigned>(a.current + 1), origin, zoom, true);
    look::note_item("slide", {origin, {origin.x + deck.width * zoom, origin.y + deck.height * zoom}});
  });
}

void start_screen(App& a, const look::Look& l, ImVec2 size) {
  start::Asked asked;
  look::panel("start", {0, 0}, size, l.canvas, [&] {
    ImGui::SetCursorScreenPos({0, 0});
    asked = start::body(l, *a.start, a.slides);
  });
  if (asked.create) {
    const auto designs = model::templates::designs();
    a.commands.push_back(commands::with_arg(command::NEW_PRESENTATION, designs[a.start->selected].name));
  } else if (asked.close) {
    a.start.reset();
  }
}

// The notice: opaque for a while, then fading; frames keep coming only while it shows.
void toast(App& a, gui::Context& ctx, const look::Look& l, ImVec2 size) {
  if (!a.notice) return;
  const double age = a.clock - a.notice->posted;
  if (age > NOTICE_SECONDS) {
    a.notice.reset();
    return;
  }
  const float fade = static_cast<float>(std::clamp((age - NOTICE_FADE_FROM) / (NOTICE_SECONDS - NOTICE_FADE_FROM), 0.0, 1.0));
  const float opacity = 1 - fade;
  const std::string& text = a.notice->text;
  const float font = 12.5f;
  const ImVec2 ts = ImGui::CalcTextSize(text.c_str());
  const float scale = font / ImGui::GetFontSize();
  const ImVec2 box{ts.x * scale + 32, ts.y * scale + 14};
  const ImVec2 at{(size.x - box.x) / 2, size.y - 60 - box.y};
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  dl->AddRectFilled(at, {at.x + box.x, at.y + box.y}, l.ribbon.im(static_cast<std::uint8_t>(255 * opacity * 0.86f)), 14);
  dl->AddText(nullptr, font, {at.x + 16, at.y + 7}, l.text.im(static_cast<std::uint8_t>(255 * opacity)), text.c_str());
  look::note_item("toast", {at, {at.x + box.x, at.y + box.y}});
  ctx.request_repaint(ctx.current_viewport());
}

}  // namespace

void draw_window(App& a, gui::Context& ctx) {
  const look::Look l = look::Look::of(a.prefs.appearance == prefs::Appearance::Dark, false);
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  a.slides.begin_frame();
  // The start screen takes the whole window while it is open.
  if (a.start) {
    start_screen(a, l, size);
    toast(a, ctx, l, size);
    a.slides.end_frame();
    return;
  }
  title_band(a, l, size);
  float left = 0;
  if (a.prefs.navigator) {
    navigator(a, l, {0, TITLE_HEIGHT}, {NAVIGATOR_WIDTH, size.y - TITLE_HEIGHT});
    left = NAVIGATOR_WIDTH;
  }
  central(a, l, {left, TITLE_HEIGHT}, {size.x - left, size.y - TITLE_HEIGHT});
  toast(a, ctx, l, size);
  a.slides.end_frame();
}

}  // namespace app
