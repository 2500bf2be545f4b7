// The start screen: a tile per built-in design with its sample title slide, and two buttons.
#include "start/start.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "i18n/i18n.h"
#include "look/items.h"
#include "look/widgets.h"
#include "model/design.h"
#include "model/layout.h"

namespace start {

namespace gui = plattform::gui;

namespace {

constexpr float TILE_WIDTH = 186;
constexpr int PER_ROW = 4;
constexpr float GAP = 22;

}  // namespace

Start Start::with_design(std::string_view name) {
  const auto all = model::templates::designs();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return Start{i};
  return Start{0};
}

const model::Deck& sample(std::size_t design) {
  // One list per interface language, each made on first use: the titles are translated.
  static std::array<std::optional<std::vector<model::Deck>>, 4> by_lang;
  const auto lang = static_cast<std::size_t>(i18n::lang());
  std::optional<std::vector<model::Deck>>& decks = by_lang.at(std::min<std::size_t>(lang, by_lang.size() - 1));
  if (!decks) {
    decks.emplace();
    for (const model::templates::Design& d : model::templates::designs()) {
      model::Deck deck = model::templates::new_deck(d.name, "", "");
      for (model::Shape& s : deck.slides.front().shapes) {
        if (!s.placeholder || !s.text) continue;
        if (s.placeholder->kind == model::PhKind::CenterTitle || s.placeholder->kind == model::PhKind::Title)
          s.text->set_plain(i18n::t("Präsentationstitel"));
        else if (s.placeholder->kind == model::PhKind::Subtitle)
          s.text->set_plain(i18n::t("Untertitel der Präsentation"));
      }
      decks->push_back(std::move(deck));
    }
  }
  return decks->at(std::min(design, decks->size() - 1));
}

Asked body(const look::Look& l, Start& state, canvas::Kit& slides) {
  Asked asked;
  const look::ItemScope scope("start");
  const auto designs = model::templates::designs();
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const float width = avail.x;
  const std::size_t rows = (designs.size() + PER_ROW - 1) / PER_ROW;
  const float tile_h = TILE_WIDTH * 9 / 16;
  // Heading, rows of tiles and the buttons, as one block in the middle of the window.
  const float block = 76 + static_cast<float>(rows) * (tile_h + 44) + 12 + 32;
  ImVec2 origin = ImGui::GetCursorScreenPos();
  origin.y += std::max(0.0f, (avail.y - block) / 2 - 20);
  const float rows_width = PER_ROW * TILE_WIDTH + (PER_ROW - 1) * GAP;
  const float left = origin.x + std::max(0.0f, (width - rows_width) / 2);
  ImDrawList* dl = ImGui::GetWindowDrawList();

  const std::string_view heading = i18n::t("Design auswählen");
  dl->AddText(nullptr, 22, {left, origin.y + 28}, l.text.im(), heading.data(), heading.data() + heading.size());

  const float top = origin.y + 76;
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const model::Deck& deck = sample(i);
    const float x = left + static_cast<float>(i % PER_ROW) * (TILE_WIDTH + GAP);
    const float y = top + static_cast<float>(i / PER_ROW) * (tile_h + 44);
    ImGui::SetCursorScreenPos({x, y});
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("tile", {TILE_WIDTH, tile_h + 24});
    const bool twice = ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
    ImGui::PopID();
    look::note_item(designs[i].name, {{x, y}, {x + TILE_WIDTH, y + tile_h + 24}});
    if (clicked) state.selected = i;
    if (twice) asked.create = true;
    const bool hovered = ImGui::IsItemHovered();
    gui::Painter painter(dl);
    // The tile takes the sample's own aspect at the tile's width.
    const float zoom = TILE_WIDTH / std::max(1.0f, deck.width);
    const float own_h = deck.height * zoom;
    canvas::canvas_slide(painter, slides, deck, deck.slides.front(), 1, {x, y}, zoom);
    const bool chosen = state.selected == i;
    const look::Rgb dim{static_cast<std::uint8_t>(l.accent.r * 0.6f), static_cast<std::uint8_t>(l.accent.g * 0.6f),
                        static_cast<std::uint8_t>(l.accent.b * 0.6f)};
    const look::Rgb edge = chosen ? l.accent : hovered ? dim : l.line;
    dl->AddRect({x - 2, y - 2}, {x + TILE_WIDTH + 2, y + own_h + 2}, edge.im(), 4, 0, chosen ? 3.0f : hovered ? 1.5f : 0.6f);
    const std::string_view name = i18n::t(designs[i].name);
    const float tw = ImGui::CalcTextSize(name.data(), name.data() + name.size()).x * 12.5f / ImGui::GetFontSize();
    dl->AddText(nullptr, 12.5f, {x + (TILE_WIDTH - tw) / 2, y + own_h + 7}, l.text.im(), name.data(),
                name.data() + name.size());
  }
  const float buttons_y = top + static_cast<float>(rows) * (tile_h + 44) + 12;
  ImGui::SetCursorScreenPos({left + rows_width - 220, buttons_y});
  if (look::button(l, i18n::t("Schließen"), false).clicked) asked.close = true;
  ImGui::SameLine(0, 10);
  if (look::button(l, i18n::t("Erstellen"), true).clicked) asked.create = true;
  return asked;
}

}  // namespace start
