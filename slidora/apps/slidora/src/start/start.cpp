// The design cards, the interface-style switch and the confirming buttons of the start screen.
#include "start/start.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/widgets.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"

namespace start {

namespace gui = plattform::gui;

Start Start::with_design(std::string_view name) {
  const auto all = slidora::model::templates::designs();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return Start{i};
  return Start{0};
}

const slidora::model::Deck& sample(std::size_t design) {
  // One list per interface language, each made on first use: the titles are translated.
  static std::array<std::optional<std::vector<slidora::model::Deck>>, 4> by_lang;
  const auto lang = static_cast<std::size_t>(slidora::i18n::lang());
  std::optional<std::vector<slidora::model::Deck>>& decks = by_lang.at(std::min<std::size_t>(lang, by_lang.size() - 1));
  if (!decks) {
    decks.emplace();
    for (const slidora::model::templates::Design& d : slidora::model::templates::designs()) {
      slidora::model::Deck deck = slidora::model::templates::new_deck(d.name, "", "");
      for (slidora::model::Shape& s : deck.slides.front().shapes) {
        if (!s.placeholder || !s.text) continue;
        if (s.placeholder->kind == slidora::model::PhKind::CenterTitle || s.placeholder->kind == slidora::model::PhKind::Title)
          s.text->set_plain(slidora::i18n::t("Presentation Title"));
        else if (s.placeholder->kind == slidora::model::PhKind::Subtitle)
          s.text->set_plain(slidora::i18n::t("Presentation Subtitle"));
      }
      decks->push_back(std::move(deck));
    }
  }
  return decks->at(std::min(design, decks->size() - 1));
}

void design_card(const look::Palette& l, canvas::Kit& slides, std::size_t index, std::size_t selected,
                 std::optional<std::size_t>& clicked, bool& create) {
  const auto designs = slidora::model::templates::designs();
  if (index >= designs.size()) return;
  const slidora::model::Deck& deck = sample(index);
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
  const std::string_view name = slidora::i18n::stored(designs[index].name);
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
  const std::array<std::string_view, 2> labels = {slidora::i18n::t("Keynote and Pages"), slidora::i18n::t("PowerPoint (ribbon)")};
  std::size_t chosen = p.ribbon ? 1 : 0;
  if (!look::segmented(l, "arbeiten-wie", labels, chosen, 300).changed) return false;
  p.ribbon = chosen == 1;
  p.asked_layout = true;
  return true;
}

void confirm_buttons(const look::Palette& l, float width, bool keys, bool& create, bool& cancel) {
  const std::vector<look::DialogButton> buttons = {
      {.label = std::string(slidora::i18n::t("Create")), .primary = true},
      {.label = std::string(slidora::i18n::t("Cancel")), .cancel = true},
  };
  const look::ButtonRow row = look::button_row(l, width, buttons, keys);
  if (row.chosen == 0u) create = true;
  if (row.chosen == 1u) cancel = true;
}

}  // namespace start
