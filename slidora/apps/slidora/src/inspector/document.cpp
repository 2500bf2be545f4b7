// The Document page: designs, slide size, title and author, then the current slide's comments.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <utility>

#include <imgui/imgui.h>

#include "comments/comments.h"
#include "slidora/doc/cmd_layout.h"
#include "slidora/doc/transition_edit.h"
#include "slidora/doc/utils.h"
#include "slidora/i18n/i18n.h"
#include "inspector/anim_rows.h"
#include "inspector/pages.h"
#include "look/controls.h"
#include "look/items.h"
#include "slidora/model/design.h"
#include "canvas/canvas.h"
#include "start/start.h"

namespace inspector {

namespace {

// A design's title slide, 112 pt wide, framed in the accent colour when it is the deck's.
bool design_tile(const View& view, std::size_t i, bool on) {
  constexpr float WIDTH = 112;
  const look::Palette& l = view.look;
  const slidora::model::Deck& sample = start::sample(i);
  const float zoom = WIDTH / std::max(1.0f, sample.width);
  const float h = sample.height * zoom;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const std::string name(slidora::model::templates::designs()[i].name);
  ImGui::PushID(static_cast<int>(i));
  const bool clicked = ImGui::InvisibleButton("design", {WIDTH, h});
  const look::Response hit = look::last_response();
  const bool hovered = hit.hovered;
  ImGui::PopID();
  look::note_item(name, {{at.x, at.y}, {at.x + WIDTH, at.y + h}});
  plattform::gui::Painter painter(ImGui::GetWindowDrawList());
  canvas::canvas_slide(painter, *view.slides, sample, sample.slides.front(), 1, {at.x, at.y}, zoom);
  const look::Color edge = on ? l.accent : hovered ? l.muted : l.line;
  ImGui::GetWindowDrawList()->AddRect({at.x - 1, at.y - 1}, {at.x + WIDTH + 1, at.y + h + 1}, edge.to_im(), 3, 0, on ? 2.5f : 0.8f);
  const std::string_view shown = slidora::i18n::stored(name);
  const ImVec2 below = ImGui::GetCursorScreenPos();
  ImGui::Dummy({WIDTH, 16});
  look::text(ImGui::GetWindowDrawList(), shown, {below.x + WIDTH / 2, below.y + 8}, 11, l.text.to_im(), false);
  return clicked;
}

void design_grid(const View& view, Requests& asked) {
  const auto designs = slidora::model::templates::designs();
  for (std::size_t i = 0; i < designs.size(); ++i) {
    if (i % 2 == 1) ImGui::SameLine(0, 8);
    const std::string name(designs[i].name);
    // Byte for byte: a theme renamed by hand matches none.
    const bool on = name == view.doc.deck.theme.name;
    ImGui::BeginGroup();
    const bool clicked = view.slides != nullptr ? design_tile(view, i, on) : choice_button(name, slidora::i18n::stored(name), on, 112, 26);
    ImGui::EndGroup();
    if (i % 2 == 1) ImGui::Dummy({1, 2});
    if (clicked && !on)
      asked.push_back(ask::Edit{[name](slidora::doc::Doc& d, std::size_t, const std::vector<std::uint64_t>&) { slidora::doc::apply_design(d, name); }});
  }
}

void size_box(const View& view, Requests& asked) {
  const float w = view.doc.deck.width, h = view.doc.deck.height;
  const std::optional<std::size_t> now = slide_size_of(w, h);
  if (look::begin_drop_down("##size", slide_size_text(w, h), ImGui::GetContentRegionAvail().x)) {
    for (std::size_t i = 0; i < SLIDE_SIZES.size(); ++i) {
      const SlideSize s = SLIDE_SIZES[i];
      const look::Response r = look::list_row(slidora::i18n::t(s.key), now == i);
      look::note_item(s.key, r.rect);
      if (r.clicked) asked.push_back(ask::Edit{[s](slidora::doc::Doc& d, std::size_t, const std::vector<std::uint64_t>&) { slidora::doc::resize_deck(d, s.width, s.height); }});
    }
    look::end_drop_down();
  }
}

// A labelled one-line field on a copy of a deck text; the typed text when it changed.
std::optional<std::string> doc_text_row(const look::Palette& l, std::string_view key, const std::string& value) {
  row_label(l, key);
  std::string copy = value;
  if (look::text_field(key, copy, {.width = -1}).changed) return copy;
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> slide_size_of(float width, float height) {
  for (std::size_t i = 0; i < SLIDE_SIZES.size(); ++i)
    if (std::abs(SLIDE_SIZES[i].width - width) <= 0.5f && std::abs(SLIDE_SIZES[i].height - height) <= 0.5f) return i;
  return std::nullopt;
}

std::string slide_size_text(float width, float height) {
  if (const auto i = slide_size_of(width, height)) return std::string(slidora::i18n::t(SLIDE_SIZES[*i].key));
  const auto whole = [](float v) { return std::isfinite(v) ? std::to_string(std::lround(v)) : std::string("0"); };
  return whole(width) + " x " + whole(height) + " pt";
}

Requests document_page(plattform::gui::Context&, const View& view, DocumentState& state) {
  Requests asked;
  const look::Palette& l = view.look;
  const look::ItemScope scope("document");
  heading(l, "Design");
  design_grid(view, asked);
  section(l, "Slide Size");
  size_box(view, asked);
  section(l, "Presentation");
  if (auto title = doc_text_row(l, "Title", view.doc.deck.props.title))
    asked.push_back(ask::Edit{[t = std::move(*title)](slidora::doc::Doc& d, std::size_t, const std::vector<std::uint64_t>&) { slidora::doc::set_title(d, t); }});
  if (auto author = doc_text_row(l, "Author", view.doc.deck.props.author))
    asked.push_back(ask::Edit{[t = std::move(*author)](slidora::doc::Doc& d, std::size_t, const std::vector<std::uint64_t>&) { slidora::doc::set_author(d, t); }});

  // Replies are by the user, from the preferences; never by a name the document brings.
  const std::string author = comments::author_name(view.author);
  for (comments::Asked& c : comments::section(l, view.doc.deck.slides[view.slide], std::exchange(state.focus_comment, std::nullopt)))
    asked.push_back(ask::Edit{[c = std::move(c), author](slidora::doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) {
      comments::apply(d, s, c, author, slidora::doc::utc_stamp(std::time(nullptr)));
    }});
  return asked;
}

}  // namespace inspector
