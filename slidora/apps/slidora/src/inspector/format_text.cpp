// The Text content: font, character rows, paragraph rows, lists and the text box.
#include <imgui/imgui.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "command/ids.h"
#include "slidora/doc/cmd_lists.h"
#include "slidora/doc/inspect_page.h"
#include "slidora/doc/inspect_style.h"
#include "gallery/pickers.h"
#include "slidora/i18n/i18n.h"
#include "inspector/format_rows.h"
#include "inspector/icons.h"
#include "look/items.h"
#include "slidora/ui/doc_fonts.h"

namespace inspector {

namespace {

std::string tr_text(std::string_view key) { return std::string(slidora::i18n::t(key)); }


struct Scheme {
  std::string_view name, label;
};
constexpr std::array<Scheme, 6> SCHEMES{{{"arabicPeriod", "1. 2. 3."},
                                         {"arabicParenR", "1) 2) 3)"},
                                         {"alphaLcParenR", "a) b) c)"},
                                         {"alphaUcPeriod", "A. B. C."},
                                         {"romanUcPeriod", "I. II. III."},
                                         {"romanLcPeriod", "i. ii. iii."}}};
constexpr std::array<std::string_view, 3> AUTOFITS{"Do Not Autofit", "Shrink Text on Overflow", "Resize Shape to Fit Text"};

void font_picker(Frame& f, const slidora::model::RunStyle& style) {
  if (auto chosen = gallery::font_picker("font", style, f.theme, f.view.fonts, -1))
    f.runs([font = std::move(*chosen)](slidora::model::RunStyle& s) { s.font = font; });
}

void spacing_picker(Frame& f, float value) {
  const auto preset = slidora::doc::spacing_preset(value);
  const std::string shown =
      preset ? tr_text(slidora::doc::spacing_presets()[*preset].name) : slidora::i18n::decimal_in(slidora::i18n::lang(), 1, value) + " pt";
  ImGui::SetNextItemWidth(110);
  if (ImGui::BeginCombo("##zeichenabstand", shown.c_str())) {
    for (const slidora::doc::SpacingPreset& p : slidora::doc::spacing_presets())
      if (ImGui::Selectable(tr_text(p.name).c_str(), preset && &slidora::doc::spacing_presets()[*preset] == &p)) {
        const float points = p.points;
        f.runs([points](slidora::model::RunStyle& s) {
          if (points == 0) s.spacing.reset();
          else s.spacing = points;
        });
      }
    ImGui::EndCombo();
  }
  if (look::last_response().hovered) look::tooltip(tr_text("Character Spacing"));
  look::note_item("zeichenabstand", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
}

void character_rows(Frame& f, const slidora::model::RunStyle& style) {
  const look::Palette& l = f.look();
  font_picker(f, style);
  float size = style.size.value_or(18);
  if (const Dragged d = drag(f.state, "##size", size, 0.2f, 1, 400, "%.1f pt", 100); d.changed)
    f.asked.push_back(ask::Runs{slidora::doc::set_size(size), slidora::doc::live_key(slidora::doc::LiveField::TextSize), d.goes_on});
  ImGui::SameLine();
  if (const auto c = colour_well(l, "textcolor", style.color, f.theme, false); c && *c)
    f.runs([colour = **c](slidora::model::RunStyle& s) { s.color = colour; });

  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  struct Letter {
    std::string_view key, tip;
    bool on;
    const char* command;
    bool bold, italic, underline, strike;
  };
  const Letter letters[] = {
      {"B", "Bold (⌘B)", style.bold.value_or(false), command::FMT_BOLD, true, false, false, false},
      {"I", "Italic (⌘I)", style.italic.value_or(false), command::FMT_ITALIC, false, true, false, false},
      {"U", "Underline (⌘U)", style.underline.value_or(false), command::FMT_UNDERLINE, false, false, true, false},
      {"S", "Strikethrough", style.strike.value_or(false), command::FMT_STRIKE, false, false, false, true},
  };
  for (const Letter& t : letters) {
    if (letter_toggle(l, {tr_text(t.key), 15, t.bold, t.italic, t.underline, t.strike}, t.tip, t.on)) f.run(t.command);
    ImGui::SameLine();
  }
  const int baseline = style.baseline.value_or(0);
  if (letter_toggle(l, {"x²", 13}, "Superscript", baseline > 0))
    f.runs([up = baseline > 0](slidora::model::RunStyle& s) {
      if (up) s.baseline.reset();
      else s.baseline = 30;
    });
  ImGui::SameLine();
  if (letter_toggle(l, {"x₂", 13}, "Subscript", baseline < 0))
    f.runs([down = baseline < 0](slidora::model::RunStyle& s) {
      if (down) s.baseline.reset();
      else s.baseline = -25;
    });
  ImGui::PopStyleVar();

  row_label(l, "Spacing");
  spacing_picker(f, style.spacing.value_or(0));

  row_label(l, "Highlight#text");
  if (const auto c = colour_well(l, "highlight", style.highlight, f.theme, true))
    f.runs([colour = *c](slidora::model::RunStyle& s) { s.highlight = colour; });
  bool caps = style.caps.value_or(false);
  if (check_box("All Caps", caps)) f.runs([caps](slidora::model::RunStyle& s) { s.caps = caps; });
}

void paragraph_rows(Frame& f, const slidora::model::Para& para) {
  const look::Palette& l = f.look();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  struct Toggle {
    look::Icon icon;
    std::string_view tip;
    slidora::model::Align align;
    const char* command;
  };
  const Toggle aligns[] = {{icons::align_left, "Left", slidora::model::Align::Left, command::FMT_LEFT},
                           {icons::align_center, "Centre", slidora::model::Align::Center, command::FMT_CENTER},
                           {icons::align_right, "Right", slidora::model::Align::Right, command::FMT_RIGHT},
                           {icons::align_justify, "Justify", slidora::model::Align::Justify, command::FMT_JUSTIFY}};
  for (const Toggle& t : aligns) {
    if (icon_toggle(l, t.icon, t.tip, para.align() == t.align)) f.run(t.command);
    ImGui::SameLine();
  }
  ImGui::NewLine();
  if (f.first != nullptr && f.first->text) {
    const slidora::model::Anchor anchor = f.first->text->anchor();
    const std::array<std::pair<look::Icon, std::string_view>, 3> anchors{
        {{icons::v_top, "Top"}, {icons::v_middle, "Middle"}, {icons::v_bottom, "Bottom"}}};
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      const auto a = static_cast<slidora::model::Anchor>(i);
      if (icon_toggle(l, anchors[i].first, anchors[i].second, anchor == a)) f.shapes(slidora::doc::set_anchor(a));
      ImGui::SameLine();
    }
    ImGui::NewLine();
  }
  ImGui::PopStyleVar();

  row_label(l, "Line Spacing");
  float spacing = para.line_spacing();
  if (const Dragged d = drag(f.state, "##linespacing", spacing, 0.02f, 0.5f, 4, "%.2f x", 100); d.changed)
    f.asked.push_back(ask::Paras{[spacing](slidora::model::Para& p) { p.set_line_spacing(spacing); },
                                 slidora::doc::live_key(slidora::doc::LiveField::LineSpacing), d.goes_on});
  row_label(l, "Before / After");
  float before = para.space_before(), after = para.space_after();
  if (const Dragged d = drag(f.state, "##before", before, 1, 0, 200, "%.0f pt", 70); d.changed)
    f.asked.push_back(ask::Paras{[before](slidora::model::Para& p) { p.set_space_before(before); },
                                 slidora::doc::live_key(slidora::doc::LiveField::SpaceBefore), d.goes_on});
  ImGui::SameLine();
  if (const Dragged d = drag(f.state, "##after", after, 1, 0, 200, "%.0f pt", 70); d.changed)
    f.asked.push_back(ask::Paras{[after](slidora::model::Para& p) { p.set_space_after(after); },
                                 slidora::doc::live_key(slidora::doc::LiveField::SpaceAfter), d.goes_on});
}

void list_rows(Frame& f, const slidora::model::Para& para) {
  const look::Palette& l = f.look();
  const auto* ch = std::get_if<slidora::model::Bullet::Char>(&para.bullet().v);
  const auto* number = std::get_if<slidora::model::Bullet::Number>(&para.bullet().v);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  if (letter_toggle(l, {tr_text("None#effect"), 11}, "No Bullets", ch == nullptr && number == nullptr)) f.paras(slidora::doc::clear_list());
  ImGui::SameLine();
  if (icon_toggle(l, icons::bullets, "Bullets", ch != nullptr)) f.paras(slidora::doc::set_bullets());
  ImGui::SameLine();
  if (icon_toggle(l, icons::numbers, "Numbering", number != nullptr)) f.paras(slidora::doc::set_numbering());
  const std::array<std::pair<char32_t, std::string_view>, 3> marks{{{U'\u2013', "Dash"}, {U'\u2713', "Checkmark"}, {U'\u25A0', "Square"}}};
  const std::array<const char*, 2> texts{"\u2013", "\u2713"};
  for (std::size_t i = 0; i < marks.size(); ++i) {
    ImGui::SameLine();
    const bool on = ch != nullptr && ch->c == marks[i].first;
    // The interface font has no black square: it is painted.
    const bool clicked = i < texts.size() ? letter_toggle(l, {texts[i], 13}, marks[i].second, on)
                                          : icon_toggle(l, icons::square, marks[i].second, on);
    if (clicked) f.paras(slidora::doc::set_bullets(marks[i].first));
  }
  ImGui::PopStyleVar();
  if (number == nullptr) return;
  std::string shown = number->scheme;
  for (const Scheme& s : SCHEMES)
    if (s.name == number->scheme) shown = s.label;
  if (ImGui::BeginCombo("##numscheme", shown.c_str())) {
    for (const Scheme& s : SCHEMES)
      if (ImGui::Selectable(std::string(s.label).c_str(), s.name == number->scheme)) f.paras(slidora::doc::set_number_scheme(std::string(s.name)));
    ImGui::EndCombo();
  }
  look::note_item("numscheme", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
}

void text_box_rows(Frame& f, const slidora::model::TextBody& body) {
  const look::Palette& l = f.look();
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (ImGui::BeginCombo("##autofit", tr_text(AUTOFITS[static_cast<std::size_t>(body.autofit())]).c_str())) {
    for (std::size_t i = 0; i < AUTOFITS.size(); ++i)
      if (ImGui::Selectable(tr_text(AUTOFITS[i]).c_str(), i == static_cast<std::size_t>(body.autofit())))
        f.shapes(slidora::doc::set_autofit(static_cast<slidora::model::Autofit>(i)));
    ImGui::EndCombo();
  }
  look::note_item("autofit", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  bool wrap = body.wrap();
  if (check_box("Wrap Text", wrap)) f.shapes(slidora::doc::set_wrap(wrap));
  row_label(l, "Margins");
  float inset = body.inset()[0];
  if (const Dragged d = drag(f.state, "##inset", inset, 1, 0, 100, "%.0f pt", 100); d.changed)
    f.live(slidora::doc::LiveField::Inset, d.goes_on, slidora::doc::set_inset(inset));
}

}  // namespace

void text_content(Frame& f) {
  const look::Palette& l = f.look();
  const slidora::doc::Selection selection(f.view.selection.begin(), f.view.selection.end());
  section(l, "Font#section");
  character_rows(f, slidora::doc::shown_style(f.slide, f.view.edit, selection));
  const slidora::model::Para para = slidora::doc::shown_para(f.slide, f.view.edit, selection);
  section(l, "Paragraph");
  paragraph_rows(f, para);
  section(l, "Bullets and Lists");
  list_rows(f, para);
  if (f.first != nullptr && f.first->text) {
    section(l, "Text Box");
    text_box_rows(f, *f.first->text);
  }
}

}  // namespace inspector
