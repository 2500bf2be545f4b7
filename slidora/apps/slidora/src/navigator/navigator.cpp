// The navigator strip and the sorter grid.
#include "navigator/navigator.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <imgui/imgui_stdlib.h>

#include "slidora/doc/outline.h"
#include "slidora/doc/section_fold.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/panel.h"
#include "look/widgets.h"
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

std::size_t letters(const slidora::model::TextBody& body) {
  std::size_t n = 0;
  for (const slidora::model::Para& p : body.paras)
    for (const slidora::model::Run& r : p.runs) n += r.text.size();
  return n;
}

// The work of a shape as its thumbnail paints it: texts count up to the thumbnail's letters.
std::size_t shape_cost(const slidora::model::Shape& s) {
  const auto shown = [](const slidora::model::TextBody& b) { return std::min(letters(b), THUMB_LETTERS); };
  std::size_t units = 1, text = s.text ? shown(*s.text) : 0;
  if (const auto* g = s.group())
    for (const slidora::model::Shape& m : g->members) units += shape_cost(m);
  if (const auto* t = std::get_if<slidora::model::Kind::Table>(&s.kind.v))
    for (const slidora::model::Row& row : t->rows)
      for (const slidora::model::Cell& c : row.cells) {
        ++units;
        text += shown(c.text);
      }
  if (const auto* c = std::get_if<slidora::model::Kind::Chart>(&s.kind.v)) {
    text += c->categories.size();
    for (const slidora::model::Series& series : c->series) text += series.values.size();
  }
  return units + text / LETTERS_PER_UNIT;
}

// Cuts a text to the thumbnail's paragraphs and letters, on a letter's boundary.
bool cut_text(slidora::model::TextBody& body) {
  bool cut = false;
  if (body.paras.size() > THUMB_PARAS) {
    body.paras.resize(THUMB_PARAS);
    cut = true;
  }
  std::size_t left = THUMB_LETTERS;
  for (slidora::model::Para& p : body.paras)
    for (slidora::model::Run& r : p.runs) {
      if (r.text.size() <= left) {
        left -= r.text.size();
        continue;
      }
      std::size_t end = left;
      while (end > 0 && (static_cast<unsigned char>(r.text[end]) & 0xC0) == 0x80) --end;
      r.text.resize(end);
      left = 0;
      cut = true;
    }
  return cut;
}

// The shapes within the thumbnail's count, their texts cut; `budget` is what is left of the count.
bool cut_shapes(std::vector<slidora::model::Shape>& shapes, std::size_t& budget) {
  bool cut = false;
  std::size_t kept = 0;
  for (slidora::model::Shape& s : shapes) {
    if (budget == 0) break;
    --budget;
    ++kept;
    if (s.text && cut_text(*s.text)) cut = true;
    if (auto* g = s.group(); g != nullptr && cut_shapes(g->members, budget)) cut = true;
    if (auto* t = std::get_if<slidora::model::Kind::Table>(&s.kind.v))
      for (slidora::model::Row& row : t->rows)
        for (slidora::model::Cell& c : row.cells)
          if (cut_text(c.text)) cut = true;
  }
  if (kept < shapes.size()) {
    shapes.resize(kept);
    cut = true;
  }
  return cut;
}

bool within_limits(const std::vector<slidora::model::Shape>& shapes, std::size_t& count) {
  const auto fits = [](const slidora::model::TextBody& b) { return b.paras.size() <= THUMB_PARAS && letters(b) <= THUMB_LETTERS; };
  for (const slidora::model::Shape& s : shapes) {
    if (++count > THUMB_SHAPES) return false;
    if (s.text && !fits(*s.text)) return false;
    if (const auto* g = s.group(); g != nullptr && !within_limits(g->members, count)) return false;
    if (const auto* t = std::get_if<slidora::model::Kind::Table>(&s.kind.v))
      for (const slidora::model::Row& row : t->rows)
        for (const slidora::model::Cell& c : row.cells)
          if (!fits(c.text)) return false;
  }
  return true;
}

// One thumbnail with click and drag sensing; hidden slides are faded, the current one framed.
struct Thumb {
  bool clicked = false;
  bool double_clicked = false;
  bool drag_started = false;
  bool secondary = false;  // a secondary click: the slide menu
  gui::Rect rect;
};

Thumb thumbnail(const look::Palette& l, canvas::Kit& kit, const Shown& shown, std::size_t i, ImVec2 at, float width,
                bool picture) {
  const slidora::model::Deck& deck = shown.deck;
  const float zoom = width / std::max(1.0f, deck.width);
  const float height = deck.height * zoom;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  gui::Painter painter(dl);
  dl->PushClipRect(at, {at.x + width, at.y + height}, true);
  if (!picture) {
    // The plain card of a thumbnail whose picture comes in a later frame.
    painter.rect_filled({{at.x, at.y}, {at.x + width, at.y + height}}, l.surface);
  } else if (const std::optional<slidora::model::Slide> light = thumbnail_slide(deck.slides[i])) {
    canvas::canvas_slide(painter, kit, deck, *light, static_cast<unsigned>(i + 1), {at.x, at.y}, zoom);
  } else {
    canvas::canvas_slide(painter, kit, deck, deck.slides[i], static_cast<unsigned>(i + 1), {at.x, at.y}, zoom);
  }
  if (deck.slides[i].hidden)
    dl->AddRectFilled(at, {at.x + width, at.y + height}, look::to_im(l.canvas, static_cast<std::uint8_t>(255 * (1 - HIDDEN_OPACITY))));
  dl->PopClipRect();
  const bool current = i == shown.current;
  // The frame lies outside the picture, beyond the content's clip at the strip's right edge;
  // above and below, the scrolled content's clip holds.
  const ImVec2 clip_min = dl->GetClipRectMin(), clip_max = dl->GetClipRectMax();
  dl->PushClipRect({std::min(clip_min.x, at.x - 4), clip_min.y}, {std::max(clip_max.x, at.x + width + 4), clip_max.y}, false);
  dl->AddRect({at.x - 2, at.y - 2}, {at.x + width + 2, at.y + height + 2}, current ? l.accent.to_im() : l.line.to_im(), 3, 0,
              current ? 2.5f : 0.6f);
  dl->PopClipRect();

  Thumb t;
  t.rect = {{at.x, at.y}, {at.x + width, at.y + height}};
  ImGui::SetCursorScreenPos(at);
  ImGui::PushID(static_cast<int>(i));
  t.clicked = ImGui::InvisibleButton("slide", {width, height});
  const look::Response hit = look::last_response(0, 4);
  t.double_clicked = hit.double_clicked;
  t.secondary = hit.secondary_clicked;
  t.drag_started = hit.dragged && dragged() < 0;
  ImGui::PopID();
  look::note_item(std::to_string(i + 1), t.rect);
  return t;
}

// This frame's share of the thumbnails: which in view get their picture.
class Frame {
 public:
  explicit Frame(Thumbs* thumbs) : thumbs_(thumbs) {
    if (thumbs_ != nullptr) before_ = std::exchange(thumbs_->painted, {});
    if (thumbs_ != nullptr) thumbs_->waiting = thumbs_->fresh = 0;
  }
  // Whether the slide's thumbnail is painted in full now; every one without a budget.
  bool picture(const slidora::model::Slide& slide) {
    if (thumbs_ == nullptr) return true;
    const bool again = std::find(before_.begin(), before_.end(), slide.id) != before_.end();
    // The first new one of a frame always comes, so that every frame makes headway.
    if (!again) {
      const std::size_t cost = paint_cost(slide);
      if (thumbs_->fresh > 0 && spent_ + cost > FRAME_BUDGET) {
        ++thumbs_->waiting;
        return false;
      }
      spent_ += cost;
      ++thumbs_->fresh;
    }
    thumbs_->painted.push_back(slide.id);
    return true;
  }

 private:
  Thumbs* thumbs_;
  std::vector<std::uint64_t> before_;
  std::size_t spent_ = 0;
};

// Whether a card from `top` to `bottom` lies in the visible part of the current (scrolled) window.
bool in_view(float top, float bottom) {
  const ImVec2 min = ImGui::GetWindowPos();
  const float max = min.y + ImGui::GetWindowSize().y;
  return bottom >= min.y && top <= max;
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


constexpr float MARGIN_LEFT = 8, MARGIN_RIGHT = 12, MARGIN_TOP = 10, MARGIN_BOTTOM = 10;
constexpr float GRIP_HALF = 3;
constexpr float NUMBER_W = 18, NUMBER_H = 20, ROW_GAP = 4, SLIDE_GAP = 8, OUTLINE_GAP = 6;
constexpr float NUMBER_SIZE = 11, HEADER_SIZE = 12, TITLE_SIZE = 13.5f, BODY_SIZE = 12;
// How far a body line's bullet moves in per list level, and the deepest level drawn apart.
constexpr float LEVEL_STEP = 6;
constexpr std::uint8_t LEVELS_DRAWN = 4;

const Card* card_of(const std::vector<Card>& cards, std::size_t slide) {
  for (const Card& c : cards)
    if (c.slide == slide) return &c;
  return nullptr;
}

void text_at(ImVec2 at, float size, ImU32 colour, std::string_view text) {
  ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), size, at, colour, text.data(), text.data() + text.size());
}

ImVec2 text_size(float size, std::string_view text) {
  return ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
}

// A section's header: a click folds or unfolds it, a secondary click asks for its menu.
struct HeaderClick {
  bool fold = false;
  bool menu = false;
};
HeaderClick section_header(const look::Palette& l, const slidora::model::Deck& deck, const slidora::doc::NavRow& row, float width) {
  const slidora::model::Section& section = deck.sections[row.index];
  const std::string label = section.name + "  (" + std::to_string(row.count) + ")";
  const float height = HEADER_SIZE + 10;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::PushID(static_cast<int>(row.index));
  const bool clicked = ImGui::InvisibleButton("section", {width, height});
  const look::Response hit = look::last_response();
  const bool menu = hit.secondary_clicked;
  const bool hovered = hit.hovered;
  ImGui::PopID();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (hovered) dl->AddRectFilled(at, {at.x + width, at.y + height}, l.hover.to_im(), 3);
  dl->PushClipRect(at, {at.x + width, at.y + height}, true);
  // The fold mark as a drawn triangle (▸ folded, ▾ open): the interface font has no such glyph.
  const float cx = at.x + 7, cy = at.y + height / 2, r = 3.5f;
  if (row.folded)
    dl->AddTriangleFilled({cx - r * 0.6f, cy - r}, {cx - r * 0.6f, cy + r}, {cx + r * 0.9f, cy}, l.text.to_im());
  else
    dl->AddTriangleFilled({cx - r, cy - r * 0.6f}, {cx + r, cy - r * 0.6f}, {cx, cy + r * 0.9f}, l.text.to_im());
  text_at({at.x + 15, at.y + 5}, HEADER_SIZE, l.text.to_im(), label);
  dl->PopClipRect();
  look::note_item("section/" + section.name, {{at.x, at.y}, {at.x + width, at.y + height}});
  return {clicked, menu};
}

// The column of numbered thumbnails under their section headers.
void thumbnails(const look::Palette& l, canvas::Kit& kit, const Shown& shown, Asked& asked) {
  const slidora::model::Deck& deck = shown.deck;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float avail = ImGui::GetContentRegionAvail().x;
  const float width = std::max(1.0f, avail - NUMBER_W - ROW_GAP);
  const float height = deck.height * (width / std::max(1.0f, deck.width));
  Frame frame(shown.thumbs);
  std::vector<Card> cards;
  // Room for the current slide's frame above the first row.
  float y = origin.y + 3;
  for (const slidora::doc::NavRow& row : slidora::doc::navigator_rows(deck, shown.folded)) {
    if (row.kind == slidora::doc::NavRow::Kind::Header) {
      ImGui::SetCursorScreenPos({origin.x, y});
      const HeaderClick h = section_header(l, deck, row, avail);
      if (h.fold) asked.fold = deck.sections[row.index].first;
      if (h.menu) asked.section_menu_for = row.index;
      y += HEADER_SIZE + 10 + SLIDE_GAP;
      continue;
    }
    const std::size_t i = row.index;
    const float right = origin.x + NUMBER_W;
    // A card out of view takes its room and nothing else, unless it is the one being dragged.
    if (!in_view(y - 4, y + height + 4) && dragged() != static_cast<int>(i)) {
      cards.push_back({i, {{right + ROW_GAP, y}, {right + ROW_GAP + width, y + height}}});
      y = std::max(y + height, y + NUMBER_H) + SLIDE_GAP;
      continue;
    }
    const std::string number = std::to_string(i + 1);
    const ImVec2 ns = text_size(NUMBER_SIZE, number);
    text_at({right - ns.x, y}, NUMBER_SIZE, i == shown.current ? l.accent.to_im() : l.text.to_im(), number);
    if (deck.slides[i].hidden)
      ImGui::GetWindowDrawList()->AddLine({right - 14, y + 7}, {right, y + 7}, l.text.to_im(), 1);
    const Thumb t = thumbnail(l, kit, shown, i, {right + ROW_GAP, y}, width, frame.picture(deck.slides[i]));
    if (t.clicked) asked.go_to = i;
    if (t.secondary) asked.menu_for = i;
    if (t.double_clicked) asked.play = true;
    if (t.drag_started) set_dragged(static_cast<int>(i));
    cards.push_back({i, t.rect});
    y = std::max(t.rect.max.y, y + NUMBER_H) + SLIDE_GAP;
  }
  ImGui::SetCursorScreenPos({origin.x, y});
  ImGui::Dummy({1, 1});

  const ImVec2 pointer = ImGui::GetIO().MousePos;
  drop(cards, drop_in_column(cards, pointer.y), asked, [&](std::size_t q) {
    const Card* before = q == 0 ? nullptr : card_of(cards, q - 1);
    const float at = before == nullptr ? cards.front().rect.min.y - 4 : before->rect.max.y + 4;
    ImGui::GetWindowDrawList()->AddLine({cards.front().rect.min.x, at}, {cards.front().rect.max.x, at}, l.accent.to_im(), 2);
  });
}

int hash_of(const std::string& text) { return static_cast<int>(std::hash<std::string>{}(text)); }

// What the keys did in an outline field this frame.
struct FieldKeys {
  bool title = false;  // Enter makes a new slide, not a new line
  bool enter = false;
  int caret = 0;  // byte offset, while typed in
};

int field_callback(ImGuiInputTextCallbackData* data) {
  auto* keys = static_cast<FieldKeys*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
    // Tab changes the level (seen by the caller), never the text.
    if (data->EventChar == '\t') return 1;
    if (data->EventChar == '\n' && keys->title) {
      keys->enter = true;
      return 1;
    }
    return 0;
  }
  keys->caret = data->CursorPos;
  return 0;
}

struct FieldOut {
  std::optional<std::string> text;  // changed this frame
  bool focused = false;             // took the keyboard this frame
  bool active = false;
  FieldKeys keys;
};

// One outline text as a field of as many lines as it has paragraphs. The field keeps its own
// copy while typed in: when the text changes from outside (undo, another window's edit) it
// starts afresh, or it would write its stale copy back.
FieldOut outline_field(const look::Palette& l, const slidora::model::Slide& slide, const slidora::doc::OutlineText& t, bool title, float width) {
  FieldOut out;
  out.keys.title = title;
  const float size = title ? TITLE_SIZE : BODY_SIZE;
  const slidora::model::Shape* shape = slide.shape(t.shape);
  std::vector<std::uint8_t> levels;
  if (!title && shape != nullptr && shape->text)
    for (const slidora::model::Para& p : shape->text->paras) levels.push_back(std::min(p.level(), LEVELS_DRAWN));
  const std::uint8_t deepest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
  const float pad_x = title ? 4 : 10 + LEVEL_STEP * static_cast<float>(deepest);

  ImGuiStorage* store = ImGui::GetStateStorage();
  ImGui::PushID(static_cast<int>(t.shape));
  const ImGuiID seen = ImGui::GetID("seen"), round = ImGui::GetID("round");
  if (store->GetInt(seen) != hash_of(t.text)) store->SetInt(round, store->GetInt(round) + 1);
  ImGui::PushID(store->GetInt(round));

  const float base = ImGui::GetFontSize();
  ImGui::SetWindowFontScale(size / std::max(1.0f, base));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {pad_x, 3});
  const float line = ImGui::GetTextLineHeight();
  const auto lines = static_cast<float>(std::count(t.text.begin(), t.text.end(), '\n') + 1);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float height = lines * line + 6 + 2;
  std::string scratch = t.text;
  const ImGuiInputTextFlags flags = ImGuiInputTextFlags_AllowTabInput | ImGuiInputTextFlags_CallbackCharFilter |
                                    ImGuiInputTextFlags_CallbackAlways | ImGuiInputTextFlags_NoHorizontalScroll;
  const bool changed = ImGui::InputTextMultiline("##text", &scratch, {width, height}, flags, field_callback, &out.keys);
  out.active = look::last_response().active;
  out.focused = ImGui::IsItemActivated();
  ImGui::PopStyleVar();
  ImGui::SetWindowFontScale(1);
  if (changed && scratch != t.text) out.text = scratch;
  store->SetInt(seen, hash_of(out.text ? *out.text : t.text));
  ImGui::PopID();
  ImGui::PopID();

  // Each body paragraph's bullet stands in by its level.
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (std::size_t k = 0; k < levels.size() && static_cast<float>(k) < lines; ++k)
    dl->AddCircleFilled({at.x + 5 + LEVEL_STEP * static_cast<float>(levels[k]), at.y + 4 + (static_cast<float>(k) + 0.5f) * line},
                        1.6f, l.muted.to_im());
  const std::string key = std::to_string(slide.id) + (title ? "/title" : "/body");
  look::note_item("outline/" + key, {{at.x, at.y}, {at.x + width, at.y + height}});
  return out;
}

// The height of an outline row that has not been drawn yet: its number button, or its fields of
// as many lines as their texts have.
float row_height(const slidora::model::Slide& slide) {
  const slidora::doc::OutlineRow row = slidora::doc::outline_row(slide);
  const auto field = [](const std::string& text, float size) {
    return static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1) * size + 8;
  };
  float h = 0;
  if (row.title) h = field(row.title->text, TITLE_SIZE);
  if (row.body) h += (h > 0 ? 3 : 0) + field(row.body->text, BODY_SIZE);
  return std::max(18.0f, h);
}

// The slides' titles and body texts, each slide under a number button.
void outline(const look::Palette& l, const Shown& shown, Asked& asked) {
  const slidora::model::Deck& deck = shown.deck;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float avail = ImGui::GetContentRegionAvail().x;
  const float field_w = std::max(1.0f, avail - NUMBER_W - ROW_GAP);
  const bool pressed_tab = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab), false);
  const bool shift = ImGui::GetIO().KeyShift;
  ImGuiStorage* store = ImGui::GetStateStorage();
  // After Enter in a title, the new slide's title takes the keyboard once it is there.
  const ImGuiID focus_key = ImGui::GetID("focus-title");
  const int focus_slide = store->GetInt(focus_key, -1);
  if (shown.thumbs != nullptr) shown.thumbs->rows_drawn = 0;
  float y = origin.y;
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    const slidora::model::Slide& slide = deck.slides[i];
    // A row out of view takes the room it had when last drawn, else what its texts' lines take.
    if (focus_slide != static_cast<int>(i)) {
      const float* known = nullptr;
      if (shown.thumbs != nullptr)
        if (auto it = shown.thumbs->rows.find(slide.id); it != shown.thumbs->rows.end()) known = &it->second;
      const float room = known != nullptr ? *known : row_height(slide);
      if (!in_view(y, y + room)) {
        y += room + OUTLINE_GAP;
        continue;
      }
    }
    const float row_top = y;
    ImGui::PushID(static_cast<int>(slide.id));
    ImGui::SetCursorScreenPos({origin.x, y});
    const std::string number = std::to_string(i + 1);
    const ImVec2 ns = text_size(NUMBER_SIZE, number);
    const ImVec2 button{std::max(NUMBER_W, ns.x + 4), std::max(18.0f, ns.y + 4)};
    if (ImGui::InvisibleButton("number", button)) asked.go_to = i;
    text_at({origin.x + button.x - ns.x, y + 2}, NUMBER_SIZE, i == shown.current ? l.accent.to_im() : l.text.to_im(), number);
    look::note_item("outline/" + number, {{origin.x, y}, {origin.x + button.x, y + button.y}});

    const slidora::doc::OutlineRow row = slidora::doc::outline_row(slide);
    const float x = origin.x + button.x + ROW_GAP;
    float bottom = y + button.y;
    if (!row.title && !row.body) {
      const std::string_view none = slidora::i18n::t("Slide without text");
      ImGui::SetCursorScreenPos({x, y + 2});
      ImGui::PushStyleColor(ImGuiCol_Text, l.muted.to_im());
      ImGui::TextUnformatted(none.data(), none.data() + none.size());
      ImGui::PopStyleColor();
      look::note_item("outline/" + number + "/none", {{x, y + 2}, {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}});
      bottom = std::max(bottom, ImGui::GetItemRectMax().y);
    }
    float fy = y;
    for (const bool title : {true, false}) {
      const std::optional<slidora::doc::OutlineText>& t = title ? row.title : row.body;
      if (!t) continue;
      ImGui::SetCursorScreenPos({x, fy});
      if (title && focus_slide == static_cast<int>(i)) {
        ImGui::SetKeyboardFocusHere();
        store->SetInt(focus_key, -1);
      }
      const FieldOut f = outline_field(l, slide, *t, title, field_w - (x - origin.x - NUMBER_W - ROW_GAP));
      if (f.focused && i != shown.current) asked.go_to = i;
      if (f.text) asked.outline_text = Asked::OutlineText{i, t->shape, *f.text};
      if (f.active && pressed_tab && !title) {
        const std::string& text = f.text ? *f.text : t->text;
        asked.outline_level = Asked::OutlineLevel{i, t->shape, slidora::doc::para_at(text, static_cast<std::size_t>(f.keys.caret)), !shift};
      }
      if (f.keys.enter) {
        asked.new_slide = true;
        store->SetInt(focus_key, static_cast<int>(i + 1));
      }
      fy = ImGui::GetItemRectMax().y + 3;
      bottom = std::max(bottom, ImGui::GetItemRectMax().y);
    }
    ImGui::PopID();
    if (shown.thumbs != nullptr) {
      shown.thumbs->rows[slide.id] = bottom - row_top;
      ++shown.thumbs->rows_drawn;
    }
    y = bottom + OUTLINE_GAP;
  }
  ImGui::SetCursorScreenPos({origin.x, y});
  ImGui::Dummy({1, 1});
}

}  // namespace

std::size_t paint_cost(const slidora::model::Slide& slide) {
  std::size_t units = 1, shapes = 0;
  for (const slidora::model::Shape& s : slide.shapes) {
    if (++shapes > THUMB_SHAPES) break;
    units += shape_cost(s);
  }
  return units;
}

std::optional<slidora::model::Slide> thumbnail_slide(const slidora::model::Slide& slide) {
  std::size_t count = 0;
  if (within_limits(slide.shapes, count)) return std::nullopt;
  slidora::model::Slide light = slide;
  std::size_t budget = THUMB_SHAPES;
  (void)cut_shapes(light.shapes, budget);
  return light;
}

std::size_t drop_in_column(std::span<const Card> cards, float y) {
  std::size_t q = 0;
  for (const Card& c : cards)
    if (y > (c.rect.min.y + c.rect.max.y) / 2) q = c.slide + 1;
  return q;
}

std::size_t drop_in_grid(std::span<const Card> cards, gui::Vec2 p) {
  std::size_t q = 0;
  for (const Card& c : cards) {
    const gui::Rect& r = c.rect;
    if (p.y > r.max.y || (p.y > r.min.y && p.x > (r.min.x + r.max.x) / 2)) q = c.slide + 1;
  }
  return q;
}

std::pair<std::size_t, std::size_t> drop_move(std::size_t source, std::size_t q) {
  return {source, source < q ? q - 1 : q};
}

Asked panel(const look::Palette& l, canvas::Kit& kit, const Shown& shown, ImVec2 min, ImVec2 size) {
  Asked asked;
  look::panel("navigator", min, size, l.panel, [&] {
    const look::ItemScope scope("navigator");
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 content_min{min.x + MARGIN_LEFT, min.y + MARGIN_TOP};
    const ImVec2 content_size{std::max(1.0f, size.x - MARGIN_LEFT - MARGIN_RIGHT),
                              std::max(1.0f, size.y - MARGIN_TOP - MARGIN_BOTTOM)};
    // The separator lies 12 to the right of the content, 10 beyond it above and below.
    const float sep_x = content_min.x + content_size.x + 12 - 0.5f;
    dl->AddLine({sep_x, content_min.y - 10}, {sep_x, content_min.y + content_size.y + 10}, l.line.to_im(), 0.7f);
    ImGui::SetCursorScreenPos(content_min);
    ImGui::BeginChild("slides", content_size, false, ImGuiWindowFlags_NoBackground);
    if (shown.outline)
      outline(l, shown, asked);
    else
      thumbnails(l, kit, shown, asked);
    ImGui::EndChild();

    // Keys over the strip act on slides while nothing else takes them: no dialog over it, no
    // text field (the notes, the outline) typed in.
    const bool over = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows);
    if (over && shown.keys_free && !ImGui::GetIO().WantTextInput) {
      const auto pressed = [](ImGuiKey k) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(k), false); };
      if (pressed(ImGuiKey_Backspace) || pressed(ImGuiKey_Delete)) asked.delete_current = true;
      if (pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter)) asked.new_slide = true;
    }
    // The edge widens or narrows the strip; the grip lies just inside it.
    const float edge = min.x + size.x - GRIP_HALF;
    asked.width_dx = look::edge_grip("edge", edge, min.y, min.y + size.y);
    look::note_item("edge", {{edge - GRIP_HALF, min.y}, {edge + GRIP_HALF, min.y + size.y}});
  });
  return asked;
}

Asked sorter(const look::Palette& l, canvas::Kit& kit, const Shown& shown, ImVec2 min, ImVec2 size) {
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
    Frame frame(shown.thumbs);
    float bottom = origin.y;
    for (std::size_t i = 0; i < shown.deck.slides.size(); ++i) {
      const ImVec2 at{origin.x + 24 + static_cast<float>(i % per_row) * (SORTER_CARD + 26),
                      origin.y + 24 + static_cast<float>(i / per_row) * (height + label + 30)};
      if (!in_view(at.y - 4, at.y + height + label + 4) && dragged() != static_cast<int>(i)) {
        cards.push_back({i, {{at.x, at.y}, {at.x + SORTER_CARD, at.y + height}}});
        bottom = at.y + height + label + 24;
        continue;
      }
      const Thumb t = thumbnail(l, kit, shown, i, at, SORTER_CARD, frame.picture(shown.deck.slides[i]));
      if (t.clicked) asked.go_to = i;
      if (t.secondary) asked.menu_for = i;
      if (t.double_clicked) {
        asked.go_to = i;
        asked.leave_sorter = true;
      }
      if (t.drag_started) set_dragged(static_cast<int>(i));
      const std::string number = std::to_string(i + 1);
      dl->AddText({at.x, t.rect.max.y + 4}, l.muted.to_im(), number.c_str());
      cards.push_back({i, t.rect});
      bottom = t.rect.max.y + label + 24;
    }
    ImGui::SetCursorScreenPos({origin.x, bottom});
    ImGui::Dummy({1, 1});
    const ImVec2 p = ImGui::GetIO().MousePos;
    drop(cards, drop_in_grid(cards, {p.x, p.y}), asked, [&](std::size_t q) {
      const Card* before = q == 0 ? nullptr : card_of(cards, q - 1);
      const gui::Rect& ref = before == nullptr ? cards.front().rect : before->rect;
      const float x = before == nullptr ? ref.min.x - 13 : ref.max.x + 13;
      dl->AddLine({x, ref.min.y}, {x, ref.max.y}, l.accent.to_im(), 2.5f);
    });
    ImGui::EndChild();
  });
  return asked;
}

}  // namespace navigator
