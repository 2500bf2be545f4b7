// The navigator strip and the sorter grid.
#include "navigator/navigator.h"

#include <algorithm>
#include <string>

#include "look/items.h"
#include "look/panel.h"
#include "plattform/gui/painter.h"

namespace navigator {

namespace gui = plattform::gui;

namespace {

constexpr float SORTER_CARD = 220;
constexpr float HIDDEN_OPACITY = 0.45f;
// Which slide a drag holds, for the navigator and the sorter alike; -1: none.
constexpr const char* DRAG_KEY = "nav-drag";

ImGuiID drag_id() { return ImGui::GetID(DRAG_KEY); }
int dragged() { return ImGui::GetStateStorage()->GetInt(drag_id(), -1); }
void set_dragged(int slide) { ImGui::GetStateStorage()->SetInt(drag_id(), slide); }

// One thumbnail with click and drag sensing; hidden slides are faded, the current one framed.
struct Thumb {
  bool clicked = false;
  bool double_clicked = false;
  bool drag_started = false;
  bool secondary = false;  // a secondary click: the slide menu
  gui::Rect rect;
};

Thumb thumbnail(const look::Look& l, canvas::Kit& kit, const Shown& shown, std::size_t i, ImVec2 at, float width) {
  const model::Deck& deck = shown.deck;
  const float zoom = width / std::max(1.0f, deck.width);
  const float height = deck.height * zoom;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  gui::Painter painter(dl);
  dl->PushClipRect(at, {at.x + width, at.y + height}, true);
  canvas::canvas_slide(painter, kit, deck, deck.slides[i], static_cast<unsigned>(i + 1), {at.x, at.y}, zoom);
  if (deck.slides[i].hidden)
    dl->AddRectFilled(at, {at.x + width, at.y + height}, l.canvas.im(static_cast<std::uint8_t>(255 * (1 - HIDDEN_OPACITY))));
  dl->PopClipRect();
  const bool current = i == shown.current;
  dl->AddRect({at.x - 2, at.y - 2}, {at.x + width + 2, at.y + height + 2}, current ? l.accent.im() : l.line.im(), 3, 0,
              current ? 2.5f : 0.6f);

  Thumb t;
  t.rect = {{at.x, at.y}, {at.x + width, at.y + height}};
  ImGui::SetCursorScreenPos(at);
  ImGui::PushID(static_cast<int>(i));
  t.clicked = ImGui::InvisibleButton("slide", {width, height});
  t.double_clicked = ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  t.secondary = ImGui::IsItemClicked(ImGuiMouseButton_Right);
  t.drag_started = ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 4) && dragged() < 0;
  ImGui::PopID();
  look::note_item(std::to_string(i + 1), t.rect);
  return t;
}

// The drag's end: on release the slide moves to the drop place; else the marker shows it.
template <class Marker>
void drop(const std::vector<Card>& cards, std::size_t q, Asked& asked, Marker&& marker) {
  const int source = dragged();
  if (source < 0) return;
  if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
    set_dragged(-1);
    asked.move = drop_move(static_cast<std::size_t>(source), q);
    return;
  }
  if (!cards.empty()) marker(q);
}

}  // namespace

std::size_t drop_in_column(std::span<const Card> cards, float y) {
  std::size_t q = 0;
  for (std::size_t k = 0; k < cards.size(); ++k)
    if (y > (cards[k].rect.min.y + cards[k].rect.max.y) / 2) q = k + 1;
  return q;
}

std::size_t drop_in_grid(std::span<const Card> cards, gui::Vec2 p) {
  std::size_t q = 0;
  for (std::size_t k = 0; k < cards.size(); ++k) {
    const gui::Rect& r = cards[k].rect;
    if (p.y > r.max.y || (p.y > r.min.y && p.x > (r.min.x + r.max.x) / 2)) q = k + 1;
  }
  return q;
}

std::pair<std::size_t, std::size_t> drop_move(std::size_t source, std::size_t q) {
  return {source, source < q ? q - 1 : q};
}

Asked panel(const look::Look& l, canvas::Kit& kit, const Shown& shown, ImVec2 min, ImVec2 size) {
  Asked asked;
  look::panel("navigator", min, size, l.ribbon, [&] {
    const look::ItemScope scope("navigator");
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddLine({min.x + size.x - 0.5f, min.y}, {min.x + size.x - 0.5f, min.y + size.y}, l.line.im(), 0.7f);
    ImGui::SetCursorScreenPos({min.x, min.y});
    ImGui::BeginChild("slides", {size.x - 1, size.y}, false, ImGuiWindowFlags_NoBackground);
    const float width = size.x - 48;
    std::vector<Card> cards;
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    float y = origin.y + 16;
    ImDrawList* cl = ImGui::GetWindowDrawList();
    for (std::size_t i = 0; i < shown.deck.slides.size(); ++i) {
      const std::string number = std::to_string(i + 1);
      const ImVec2 ns = ImGui::CalcTextSize(number.c_str());
      const float right = origin.x + 30;
      cl->AddText({right - ns.x, y}, i == shown.current ? l.accent.im() : l.text.im(), number.c_str());
      if (shown.deck.slides[i].hidden) cl->AddLine({right - 14, y + 7}, {right, y + 7}, l.text.im(), 1);
      const Thumb t = thumbnail(l, kit, shown, i, {origin.x + 36, y}, width);
      if (t.clicked) asked.go_to = i;
      if (t.secondary) asked.menu_for = i;
      if (t.double_clicked) asked.play = true;
      if (t.drag_started) set_dragged(static_cast<int>(i));
      cards.push_back({i, t.rect});
      y = t.rect.max.y + 18;
    }
    ImGui::SetCursorScreenPos({origin.x, y});
    ImGui::Dummy({1, 1});

    const ImVec2 pointer = ImGui::GetIO().MousePos;
    drop(cards, drop_in_column(cards, pointer.y), asked, [&](std::size_t q) {
      const float at = q == 0 ? cards.front().rect.min.y - 4 : cards[q - 1].rect.max.y + 4;
      cl->AddLine({cards.front().rect.min.x, at}, {cards.front().rect.max.x, at}, l.accent.im(), 2);
    });
    ImGui::EndChild();

    // Keys over the strip act on slides while nothing else takes them: no dialog over it, no
    // text field (the notes) typed in.
    const bool over = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows);
    if (over && shown.keys_free && !ImGui::GetIO().WantTextInput) {
      const auto pressed = [](ImGuiKey k) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(k), false); };
      if (pressed(ImGuiKey_Backspace) || pressed(ImGuiKey_Delete)) asked.delete_current = true;
      if (pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter)) asked.new_slide = true;
    }
  });
  return asked;
}

Asked sorter(const look::Look& l, canvas::Kit& kit, const Shown& shown, ImVec2 min, ImVec2 size) {
  Asked asked;
  look::panel("sorter", min, size, l.canvas, [&] {
    const look::ItemScope scope("sorter");
    ImGui::SetCursorScreenPos(min);
    ImGui::BeginChild("cards", size, false, ImGuiWindowFlags_NoBackground);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float height = SORTER_CARD * shown.deck.height / std::max(1.0f, shown.deck.width);
    const float label = ImGui::GetFontSize() + 4;
    const auto per_row = static_cast<std::size_t>(std::max(1.0f, (size.x - 48 + 26) / (SORTER_CARD + 26)));
    std::vector<Card> cards;
    float bottom = origin.y;
    for (std::size_t i = 0; i < shown.deck.slides.size(); ++i) {
      const ImVec2 at{origin.x + 24 + static_cast<float>(i % per_row) * (SORTER_CARD + 26),
                      origin.y + 24 + static_cast<float>(i / per_row) * (height + label + 30)};
      const Thumb t = thumbnail(l, kit, shown, i, at, SORTER_CARD);
      if (t.clicked) asked.go_to = i;
      if (t.secondary) asked.menu_for = i;
      if (t.double_clicked) {
        asked.go_to = i;
        asked.leave_sorter = true;
      }
      if (t.drag_started) set_dragged(static_cast<int>(i));
      const std::string number = std::to_string(i + 1);
      dl->AddText({at.x, t.rect.max.y + 4}, l.muted.im(), number.c_str());
      cards.push_back({i, t.rect});
      bottom = t.rect.max.y + label + 24;
    }
    ImGui::SetCursorScreenPos({origin.x, bottom});
    ImGui::Dummy({1, 1});
    const ImVec2 p = ImGui::GetIO().MousePos;
    drop(cards, drop_in_grid(cards, {p.x, p.y}), asked, [&](std::size_t q) {
      const gui::Rect& ref = q == 0 ? cards.front().rect : cards[q - 1].rect;
      const float x = q == 0 ? ref.min.x - 13 : ref.max.x + 13;
      dl->AddLine({x, ref.min.y}, {x, ref.max.y}, l.accent.im(), 2.5f);
    });
    ImGui::EndChild();
  });
  return asked;
}

}  // namespace navigator
