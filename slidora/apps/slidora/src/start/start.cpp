// The design cards, the interface-style switch and the confirming buttons of the start screen.
#include "start/start.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/widgets.h"
#include "model/design.h"
#include "model/layout.h"

namespace start {

namespace gui = plattform::gui;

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

void design_card(const look::Palette& l, canvas::Kit& slides, std::size_t index, std::size_t selected,
                 std::optional<std::size_t>& clicked, bool& create) {
  const auto designs = model::templates::designs();
  if (index >= designs.size()) return;
  const model::Deck& deck = sample(index);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The card takes the sample's own aspect at the card's width.
  const float zoom = CARD_WIDTH / std::max(1.0f, deck.width);
  const float thumb_h = deck.height * zoom;
  ImGui::PushID(static_cast<int>(index));
  const bool pressed = ImGui::InvisibleButton("card", {CARD_WIDTH, thumb_h});
  const look::Response hit = look::last_response();
  const bool hovered = hit.hovered;
  const bool twice = hit.double_clicked;
  ImGui::PopID();
  if (pressed || twice) clicked = index;
  if (twice) create = true;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  gui::Painter painter(dl);
  canvas::canvas_slide(painter, slides, deck, deck.slides.front(), 1, {at.x, at.y}, zoom);
  const bool chosen = selected == index;
  const look::Color dim = look::Color::rgb(static_cast<std::uint8_t>(l.accent.r * 0.6f), static_cast<std::uint8_t>(l.accent.g * 0.6f),
                      static_cast<std::uint8_t>(l.accent.b * 0.6f));
  const look::Color edge = chosen ? l.accent : hovered ? dim : l.line;
  dl->AddRect({at.x - 2, at.y - 2}, {at.x + CARD_WIDTH + 2, at.y + thumb_h + 2}, edge.to_im(), 4, 0,
              chosen ? 3.0f : hovered ? 1.5f : 0.6f);
  const std::string_view name = i18n::t(designs[index].name);
  constexpr float size = 12.5f;
  const ImVec2 ts = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, 0, name.data(), name.data() + name.size());
  const float label_y = at.y + thumb_h + 2 + 4;
  dl->AddText(nullptr, size, {at.x + (CARD_WIDTH - ts.x) / 2, label_y}, (chosen ? l.text : l.muted).to_im(), name.data(),
              name.data() + name.size());
  look::note_item(designs[index].name, {at, {at.x + CARD_WIDTH, label_y + ts.y}});
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy({CARD_WIDTH, label_y + ts.y - at.y});
}

bool work_like(const look::Palette& l, prefs::Prefs& p) {
  const std::array<std::string_view, 2> labels = {i18n::t("Keynote und Pages"), i18n::t("PowerPoint (Menüband)")};
  std::size_t chosen = p.ribbon ? 1 : 0;
  if (!look::segmented(l, "arbeiten-wie", labels, chosen, 300).changed) return false;
  p.ribbon = chosen == 1;
  p.asked_layout = true;
  return true;
}

void confirm_buttons(const look::Palette& l, float width, bool keys, bool& create, bool& cancel) {
  const std::vector<look::DialogButton> buttons = {
      {.label = std::string(i18n::t("Erstellen")), .primary = true},
      {.label = std::string(i18n::t("Abbrechen")), .cancel = true},
  };
  const look::ButtonRow row = look::button_row(l, width, buttons, keys);
  if (row.chosen == 0u) create = true;
  if (row.chosen == 1u) cancel = true;
}

}  // namespace start
