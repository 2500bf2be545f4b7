#include "ribbon/groups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui/imgui.h>

#include "command/ids.h"
#include "canvas/canvas.h"
#include "slidora/doc/inspect.h"
#include "slidora/doc/inspect_page.h"
#include "slidora/doc/inspect_style.h"
#include "slidora/doc/transition_edit.h"
#include "gallery/pickers.h"
#include "gallery/transitions.h"
#include "slidora/i18n/i18n.h"
#include "inspector/icons.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/paint.h"
#include "look/widgets.h"
#include "menu/colour.h"
#include "slidora/model/design.h"
#include "plattform/gui/items.h"
#include "start/start.h"

namespace ribbon {

namespace {

using inspector::ask::Edit;

// The current slide's index, held within the deck; none for a deck without slides.
std::optional<std::size_t> current_slide(const Live& live) {
  if (live.doc == nullptr || live.doc->deck.slides.empty()) return std::nullopt;
  return std::min(live.slide, live.doc->deck.slides.size() - 1);
}

void label(const look::Palette& l, std::string_view key) {
  const std::string text(slidora::i18n::t(key));
  const float w = look::text_width(text, 11, false);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float h = ImGui::GetFrameHeight();
  ImGui::Dummy({w, h});
  look::text(ImGui::GetWindowDrawList(), text, {at.x + w / 2, at.y + h / 2}, 11, l.text.to_im(), false);
  ImGui::SameLine(0, 4);
}

void edit(Frame& f, decltype(Edit::run) run) { f.state.asked.push_back(Edit{std::move(run)}); }

// The first selected shape found on the current slide, group members included.
const slidora::model::Shape* first_selected(const Live& live) {
  const auto slide = current_slide(live);
  if (!slide) return nullptr;
  for (const std::uint64_t id : live.selection)
    if (const slidora::model::Shape* s = live.doc->deck.slides[*slide].shape(id)) return s;
  return nullptr;
}

// A letter or pictogram button with a checked look, noted under `name`; true when it fired.
bool letter(const look::Palette& l, std::string_view name, const look::Letter& text, std::string_view tip, bool on) {
  const look::Response r = look::letter(l, text, slidora::i18n::t(tip), on);
  look::note_item(name, r.rect);
  return r.clicked;
}
bool toggle(const look::Palette& l, std::string_view name, look::Icon icon, std::string_view tip, bool on) {
  const look::Response r = look::tool(l, icon, slidora::i18n::t(tip), on);
  look::note_item(name, r.rect);
  return r.clicked;
}

}  // namespace

std::string number_text(float value, std::optional<std::uint16_t> decimals, std::string_view unit) {
  const plattform::Lang lang = slidora::i18n::lang();
  std::string text;
  if (decimals) {
    text = slidora::i18n::decimal_in(lang, *decimals, value);
  } else {
    // As many decimals as the value needs, up to three.
    std::uint16_t d = 0;
    while (d < 3 && std::isfinite(value) && std::fabs(value * std::pow(10.0f, d) - std::round(value * std::pow(10.0f, d))) > 1e-3f) ++d;
    text = slidora::i18n::decimal_in(lang, d, value);
  }
  if (!unit.empty()) text += unit;
  return text;
}

bool number_field(State& state, std::string_view id, float& value, const Number& n, bool& goes_on) {
  const std::string key = "##" + std::string(id);
  // The shown text is the format itself: without a placeholder the field shows the language's
  // decimal sign, not the toolkit's point; a comma typed in reaches it as a point.
  std::string format;
  for (const char c : number_text(value, n.decimals, n.unit)) {
    if (c == '%') format += '%';
    format += c;
  }
  ImGui::SetNextItemWidth(n.width);
  const float before = value;
  bool changed = ImGui::DragFloat(key.c_str(), &value, n.speed, n.lo, n.hi, format.c_str(), ImGuiSliderFlags_AlwaysClamp);
  value = std::clamp(std::isfinite(value) ? value : before, n.lo, n.hi);
  changed = changed && value != before;
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  const ImGuiID item = plattform::gui::last_item_id();
  goes_on = changed && state.held == item;
  if (changed) state.held = item;
  else if (state.held == item && !look::last_response().active) state.held = 0;
  return changed;
}

void transition_gallery_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const slidora::model::TransitionKind now = f.live().doc->deck.slides[*slide].transition.kind;
  if (const auto kind = gallery::transition_grid(f.look, now)) {
    edit(f, [kind = *kind](slidora::doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) {
      const std::size_t one[] = {s};
      slidora::doc::set_transition_kind(d, one, kind);
    });
  }
  ImGui::SameLine();
}

void monitors_group(Frame& f) {
  bool on = f.live().checked && f.live().checked(command::PLAY_PRESENTER).value_or(false);
  ImGui::BeginGroup();
  ImGui::Dummy({0, 4});
  if (look::check(slidora::i18n::t("Use Presenter View"), on).changed) f.pending.set(command::PLAY_PRESENTER);
  ImGui::EndGroup();
}

void timing_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const look::Palette& l = f.look;
  slidora::model::Transition copy = f.live().doc->deck.slides[*slide].transition;
  slidora::doc::TransitionFields changed;
  bool goes_on = false;
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {3, 2});
  label(l, "Duration");
  changed.duration = number_field(f.state, "Duration", copy.duration, {.lo = 0.1f, .hi = 10, .speed = 0.05f, .decimals = 2}, goes_on);
  changed.on_click = look::check(slidora::i18n::t("On Mouse Click"), copy.on_click).changed;
  bool timed = copy.after.has_value();
  if (look::check(slidora::i18n::t("After"), timed).changed) {
    // Ticking always starts at five seconds, whatever was there before.
    copy.after = timed ? std::optional<float>(5.0f) : std::nullopt;
    changed.after = true;
  }
  if (copy.after) {
    ImGui::SameLine(0, 4);
    changed.after |= number_field(f.state, "Nach-Sekunden", *copy.after, {.lo = 0, .hi = 600, .speed = 0.1f}, goes_on);
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  // Keyed under the transition's own key: the edits of one drag share an undo step.
  if (changed.any())
    edit(f, [copy, changed](slidora::doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) {
      const std::size_t one[] = {s};
      slidora::doc::set_transition_fields(d, one, copy, changed);
    });
  ImGui::SameLine();
  if (button(l, {"Apply To All", "Apply To All", command::EDIT_COPY, true}))
    edit(f, [](slidora::doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) { slidora::doc::transition_to_all(d, s); });
}

void font_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const slidora::doc::Doc& d = *f.live().doc;
  const look::Palette& l = f.look;
  static const std::optional<slidora::doc::TextEdit> no_edit;
  const std::optional<slidora::doc::TextEdit>& editing = f.live().edit != nullptr ? *f.live().edit : no_edit;
  const slidora::doc::Selection selection(f.live().selection.begin(), f.live().selection.end());
  const slidora::model::RunStyle style = slidora::doc::shown_style(d.deck.slides[*slide], editing, selection);
  const auto runs = [&f](slidora::doc::StyleChange c) { f.state.asked.push_back(inspector::ask::Runs{std::move(c)}); };
  ImGui::BeginGroup();
  // The family, the size and the four size and case letters.
  if (const auto font = gallery::font_picker("rb-font", style, d.deck.theme, f.live().fonts, 150))
    runs([font = *font](slidora::model::RunStyle& s) { s.font = font; });
  ImGui::SameLine();
  float size = style.size.value_or(18);
  bool goes_on = false;
  if (number_field(f.state, "Schriftgrad", size, {.lo = 1, .hi = 400, .speed = 0.2f, .width = 50}, goes_on))
    f.state.asked.push_back(inspector::ask::Runs{slidora::doc::set_size(size), slidora::doc::live_key(slidora::doc::LiveField::TextSize), goes_on});
  struct Command {
    std::string_view name;
    const char* text;
    std::string_view tip;
    const char* id;
  };
  const Command sizes[] = {{"Grow Font", "A↑", "Increase Font Size (⇧⌘.)", command::FMT_BIGGER},
                           {"Shrink Font", "A↓", "Decrease Font Size (⇧⌘,)", command::FMT_SMALLER},
                           {"Change Case", "Aa", "Change Case (⇧F3)", command::FMT_CASE},
                           {"Clear Formatting", "A✗", "Clear All Formatting (⌘Space)", command::FMT_CLEAR}};
  for (const Command& c : sizes) {
    ImGui::SameLine();
    if (letter(l, c.name, {c.text, 11}, c.tip, false)) f.pending.set(c.id);
  }

  // The character letters, the spacing box and the two colour wells.
  struct Flag {
    std::string_view name;
    look::Letter text;
    std::string_view tip;
    bool on;
    const char* id;
  };
  const Flag flags[] = {
      {"Bold", {std::string(slidora::i18n::t("B")), 14, true}, "Bold (⌘B)", style.bold.value_or(false), command::FMT_BOLD},
      {"Italic", {std::string(slidora::i18n::t("I")), 14, false, true}, "Italic (⌘I)", style.italic.value_or(false), command::FMT_ITALIC},
      {"Underline", {std::string(slidora::i18n::t("U")), 14, false, false, true}, "Underline (⌘U)", style.underline.value_or(false),
       command::FMT_UNDERLINE},
      {"Strikethrough", {"ab", 14, false, false, false, true}, "Strikethrough (⇧⌘X)", style.strike.value_or(false),
       command::FMT_STRIKE},
  };
  for (std::size_t i = 0; i < std::size(flags); ++i) {
    if (i > 0) ImGui::SameLine();
    if (letter(l, flags[i].name, flags[i].text, flags[i].tip, flags[i].on)) f.pending.set(flags[i].id);
  }
  // Superscript and subscript turn each other off: the baseline is one number.
  const int baseline = style.baseline.value_or(0);
  ImGui::SameLine();
  if (letter(l, "Superscript", {"x²", 13}, "Superscript", baseline > 0))
    runs([up = baseline > 0](slidora::model::RunStyle& r) {
      if (up) r.baseline.reset();
      else r.baseline = 30;
    });
  ImGui::SameLine();
  if (letter(l, "Subscript", {"x₂", 13}, "Subscript", baseline < 0))
    runs([down = baseline < 0](slidora::model::RunStyle& r) {
      if (down) r.baseline.reset();
      else r.baseline = -25;
    });
  ImGui::SameLine();
  label(l, "Spacing: ");
  if (const auto points = gallery::spacing_picker("rb-spacing", style.spacing.value_or(0), 96))
    runs([points = *points](slidora::model::RunStyle& r) {
      if (points == 0) r.spacing.reset();
      else r.spacing = points;
    });
  ImGui::SameLine();
  if (const menus::ColourPick c = menus::colour_well(l, "rb-hl", style.highlight, d.deck.theme, true))
    runs([colour = *c](slidora::model::RunStyle& r) { r.highlight = colour; });
  ImGui::SameLine();
  // The text always has a colour: the well offers no "Keine".
  if (const menus::ColourPick c = menus::colour_well(l, "rb-color", style.color, d.deck.theme, false); c && *c)
    runs([colour = **c](slidora::model::RunStyle& r) { r.color = colour; });
  ImGui::EndGroup();
  ImGui::SameLine();
}

void paragraph_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const look::Palette& l = f.look;
  static const std::optional<slidora::doc::TextEdit> no_edit;
  const std::optional<slidora::doc::TextEdit>& editing = f.live().edit != nullptr ? *f.live().edit : no_edit;
  const slidora::doc::Selection selection(f.live().selection.begin(), f.live().selection.end());
  const slidora::model::Para para = slidora::doc::shown_para(f.live().doc->deck.slides[*slide], editing, selection);
  struct Toggle {
    std::string_view name;
    look::Icon icon;
    std::string_view tip;
    bool on;
    const char* id;
  };
  const Toggle lists[] = {
      {"Bullets", look::icons::bullets, "Bullets", std::holds_alternative<slidora::model::Bullet::Char>(para.bullet().v), command::FMT_BULLETS},
      {"Numbering", look::icons::numbers, "Numbering", std::holds_alternative<slidora::model::Bullet::Number>(para.bullet().v),
       command::FMT_NUMBERING},
      {"Decrease Indent", look::icons::indent_less, "Decrease List Level", false, command::FMT_INDENT_LESS},
      {"Increase Indent", look::icons::indent_more, "Increase List Level", false, command::FMT_INDENT_MORE},
  };
  const Toggle aligns[] = {
      {"Align Left", look::icons::align_left, "Align Left (⌘L)", para.align() == slidora::model::Align::Left, command::FMT_LEFT},
      {"Center", look::icons::align_center, "Centre (⌘E)", para.align() == slidora::model::Align::Center, command::FMT_CENTER},
      {"Align Right", look::icons::align_right, "Align Right (⌘R)", para.align() == slidora::model::Align::Right, command::FMT_RIGHT},
      {"Justify", look::icons::align_justify, "Justify (⌘J)", para.align() == slidora::model::Align::Justify, command::FMT_JUSTIFY},
  };
  ImGui::BeginGroup();
  for (std::size_t i = 0; i < std::size(lists); ++i) {
    if (i > 0) ImGui::SameLine();
    if (toggle(l, lists[i].name, lists[i].icon, lists[i].tip, lists[i].on)) f.pending.set(lists[i].id);
  }
  for (std::size_t i = 0; i < std::size(aligns); ++i) {
    if (i > 0) ImGui::SameLine();
    if (toggle(l, aligns[i].name, aligns[i].icon, aligns[i].tip, aligns[i].on)) f.pending.set(aligns[i].id);
  }
  ImGui::SameLine();
  anchor_toggles(f);
  ImGui::EndGroup();
  ImGui::SameLine();
}

void anchor_toggles(Frame& f) {
  const slidora::model::Shape* first = first_selected(f.live());
  // None is checked for a shape without text or with nothing selected.
  const std::optional<slidora::model::Anchor> now = first != nullptr && first->text ? std::optional(first->text->anchor()) : std::nullopt;
  struct Toggle {
    std::string_view name;
    look::Icon icon;
    slidora::model::Anchor anchor;
  };
  const Toggle toggles[] = {{"Top", inspector::icons::v_top, slidora::model::Anchor::Top},
                            {"Middle", inspector::icons::v_middle, slidora::model::Anchor::Middle},
                            {"Bottom", inspector::icons::v_bottom, slidora::model::Anchor::Bottom}};
  ImGui::BeginGroup();
  for (const Toggle& t : toggles) {
    if (toggle(f.look, t.name, t.icon, t.name, now == t.anchor))
      f.state.asked.push_back(inspector::ask::Shapes{slidora::doc::set_anchor(t.anchor)});
    ImGui::SameLine();
  }
  ImGui::EndGroup();
  ImGui::SameLine();
}

void shape_format_column(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const slidora::model::Theme& theme = f.live().doc->deck.theme;
  const slidora::model::Shape* first = first_selected(f.live());
  // Only a solid fill has one colour to show; a picture or gradient shows none.
  std::optional<slidora::model::Color> fill, outline;
  if (first != nullptr) {
    if (const auto* solid = std::get_if<slidora::model::Fill::Solid>(&first->fill.v)) fill = solid->color;
    outline = first->line.color;
  }
  const auto shapes = [&f](slidora::doc::ShapeChange c) { f.state.asked.push_back(inspector::ask::Shapes{std::move(c)}); };
  // Three lines within a big button's height.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {3, 1});
  ImGui::BeginGroup();
  const float indent = std::max(look::text_width(std::string(slidora::i18n::t("Shape Fill")), 11, false),
                                look::text_width(std::string(slidora::i18n::t("Shape Outline")), 11, false)) + 6;
  const auto line_label = [&](std::string_view key) {
    const float x = ImGui::GetCursorScreenPos().x;
    label(f.look, key);
    ImGui::SameLine(0, 0);
    ImGui::SetCursorScreenPos({x + indent, ImGui::GetCursorScreenPos().y});
  };
  line_label("Shape Fill");
  if (const menus::ColourPick c = menus::colour_well(f.look, "rb-fill", fill, theme, true))
    shapes([colour = *c](slidora::model::Shape& s) {
      s.fill = colour ? slidora::model::Fill{slidora::model::Fill::Solid{*colour}} : slidora::model::Fill{slidora::model::Fill::None{}};
    });
  line_label("Shape Outline");
  // A chosen colour shows at once: a hairline or absent outline becomes one point wide.
  if (const menus::ColourPick c = menus::colour_well(f.look, "rb-line", outline, theme, true))
    shapes([colour = *c](slidora::model::Shape& s) {
      s.line.color = colour;
      s.line.width = std::max(s.line.width, 1.0f);
    });
  if (button(f.look, {"Format Shape…", "Format Shape", command::INSPECTOR_FORMAT, false, true})) f.pending.set(command::INSPECTOR_FORMAT);
  ImGui::EndGroup();
  ImGui::PopStyleVar();
  ImGui::SameLine();
}

void design_gallery(Frame& f) {
  if (f.live().doc == nullptr) return;
  constexpr float WIDTH = 96;
  const look::Palette& l = f.look;
  const std::string& theme = f.live().doc->deck.theme.name;
  const auto designs = slidora::model::templates::designs();
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const std::string name(designs[i].name);
    const slidora::model::Deck& sample = start::sample(i);
    const float zoom = WIDTH / std::max(1.0f, sample.width);
    const float h = std::min(sample.height * zoom, 64.0f);
    if (i > 0) ImGui::SameLine();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("design", {WIDTH, h});
    const look::Response hit = look::last_response();
    ImGui::PopID();
    look::note_item(name, hit.rect);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 end{at.x + WIDTH, at.y + h};
    if (f.live().slides != nullptr) {
      plattform::gui::Painter painter(dl);
      dl->PushClipRect(at, end, true);
      canvas::canvas_slide(painter, *f.live().slides, sample, sample.slides.front(), 1, {at.x, at.y}, zoom);
      dl->PopClipRect();
    } else {
      dl->AddRectFilled(at, end, l.surface.to_im(), 3);
      look::text(dl, slidora::i18n::stored(name), {at.x + WIDTH / 2, at.y + h / 2}, 11, l.text.to_im(), false);
    }
    // Byte for byte: a theme renamed by hand, or an imported one, matches none.
    const bool on = name == theme;
    const look::Color edge = on ? l.accent : hit.hovered ? l.muted : l.line;
    dl->AddRect({at.x - 1, at.y - 1}, {end.x + 1, end.y + 1}, edge.to_im(), 3, 0, on ? 2.5f : 0.8f);
    if (hit.hovered) look::tooltip(slidora::i18n::stored(name));
    if (clicked && !on)
      edit(f, [name](slidora::doc::Doc& d, std::size_t, const std::vector<std::uint64_t>&) { slidora::doc::apply_design(d, name); });
  }
  ImGui::SameLine();
}

void size_group(Frame& f) {
  const auto slide = current_slide(f.live());
  if (!slide) return;
  const slidora::model::Slide& s = f.live().doc->deck.slides[*slide];
  const slidora::model::Shape* first = nullptr;
  for (const std::uint64_t id : f.live().selection)
    if ((first = s.shape(id)) != nullptr) break;
  if (first == nullptr) return;
  const bool lock = f.live().aspect_lock.value_or(std::holds_alternative<slidora::model::Kind::Picture>(first->kind.v));
  float h = first->frame.h, w = first->frame.w;
  bool h_goes_on = false, w_goes_on = false;
  ImGui::BeginGroup();
  const Number field{.lo = 0, .hi = slidora::doc::MAX_SIZE, .speed = 0.5f, .decimals = 1, .unit = " pt", .width = 84};
  label(f.look, "Height");
  const bool h_changed = number_field(f.state, "Height", h, field, h_goes_on);
  label(f.look, "Width");
  const bool w_changed = number_field(f.state, "Width", w, field, w_goes_on);
  ImGui::EndGroup();
  ImGui::SameLine();
  // Only the field that changed reaches the shapes; the lock derives each one's other extent.
  if (h_changed || w_changed)
    f.state.asked.push_back(inspector::ask::Shapes{
        slidora::doc::set_size_fields(w_changed ? std::optional(w) : std::nullopt, h_changed ? std::optional(h) : std::nullopt, lock),
        slidora::doc::live_key(slidora::doc::LiveField::Size), h_goes_on || w_goes_on});
}

}  // namespace ribbon
