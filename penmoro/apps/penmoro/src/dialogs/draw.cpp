// The dialogs' drawing: the common modal frame, the look's buttons and each dialog's body.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "dialogs/dialogs.h"
#include "i18n/i18n.h"
#include "penmoro/layout/page.h"
#include "icons/icons.h"
#include "faces/faces.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/framed.h"
#include "look/widgets.h"
#include "popups/popups.h"

namespace dialogs {

namespace {

ImVec4 colour(look::Color c, float alpha = 1) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha}; }

void muted(const look::Palette& look, const std::string& text) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour(look.muted));
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopStyleColor();
}

void title(const look::Palette& look, const std::string& text, float width = 360) {
  // Bold by drawing the text twice half a point apart: the window has one interface face. A
  // long question wraps within the dialog's width.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::PushStyleColor(ImGuiCol_Text, colour(look.text));
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
  ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {at.x + 0.6f, at.y}, look.text.to_im(), text.c_str(),
                                      nullptr, width);
  ImGui::Dummy({0, 12 - ImGui::GetStyle().ItemSpacing.y});
}

void gap(float points) { ImGui::Dummy({0, std::max(0.0f, points - ImGui::GetStyle().ItemSpacing.y)}); }

// The text cut at a character boundary with "…" so that it fits the width.
std::string ellipsized(const std::string& text, float width) {
  if (ImGui::CalcTextSize(text.c_str()).x <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
    if (ImGui::CalcTextSize((cut + "…").c_str()).x <= width) return cut + "…";
  }
  return "…";
}

std::string shown_font(const penmoro::doc::CharFormat& f, const std::string& default_font) {
  return f.font ? std::string(*f.font) : default_font;
}

// Draws buttons right to left from the content's right edge; returns which were clicked.
using RowButton = look::DialogButton;
std::vector<bool> right_row(const look::Palette& look, float width, const std::vector<RowButton>& buttons) {
  std::vector<bool> clicked;
  for (const look::Response& r : look::button_row(look, width, buttons, false).buttons) clicked.push_back(r.clicked);
  return clicked;
}

bool grid_label(const look::Palette& look, const char* key) {
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  ImGui::AlignTextToFramePadding();
  ImGui::PushStyleColor(ImGuiCol_Text, colour(look.text));
  ImGui::TextUnformatted(key[0] ? std::string(i18n::t(key)).c_str() : "");
  ImGui::PopStyleColor();
  ImGui::TableSetColumnIndex(1);
  return true;
}

// A number field shown in another unit; the stored value changes only when the user drags it.
bool scaled_field(const char* id, float& stored, float per_unit, float speed, float lo, float hi, const char* format) {
  float shown = stored / per_unit;
  ImGui::SetNextItemWidth(-1);
  if (!ImGui::DragFloat(id, &shown, speed, lo, hi, format, ImGuiSliderFlags_AlwaysClamp)) return false;
  stored = shown * per_unit;
  return true;
}

}  // namespace

// [SECTION] Shared frame

Pressed keys() {
  const look::DialogKeys k = look::dialog_keys();
  return {k.enter, k.escape};
}

// The one button of a dialog that only shows something: OK, Enter and Escape all close it.
bool ok_only(const look::Palette& look) {
  const auto row = right_row(look, 360, {{std::string(i18n::t("OK")), true}});
  const Pressed k = keys();
  return row[0] || k.enter || k.escape;
}

void begin_modal(const look::Palette& look, const char* id, float width, bool& shown) {
  look::DialogFrame frame;
  frame.width = width;
  frame.colours = &look;
  shown = look::begin_dialog(id, frame);
}

void end_modal(bool shown, bool close) { look::end_dialog(shown, close); }

template <class Body>
void modal(const look::Palette& look, const char* id, float width, Body&& body) {
  bool shown = false;
  begin_modal(look, id, width, shown);
  bool close = false;
  if (shown) close = body();
  end_modal(shown, close);
}

// [SECTION] Unsaved changes

std::optional<Unsaved> unsaved(const look::Palette& look, const std::string& question) {
  std::optional<Unsaved> answer;
  modal(look, "unsaved", 360, [&] {
    title(look, question);
    muted(look, std::string(i18n::t("Your changes will be lost if you don't save them.")));
    gap(18);
    const float y = ImGui::GetCursorPosY();
    const bool dont = look::dialog_button(look, i18n::t("Don't Save"), false).clicked;
    ImGui::SetCursorPosY(y);
    const auto row = right_row(look, 360, {{std::string(i18n::t("Save")), true}, {std::string(i18n::t("Cancel")), false}});
    answer = dialogs::unsaved(dont, row[0], row[1], keys());
    return answer.has_value();
  });
  return answer;
}

// [SECTION] Link

std::string link_address(std::string address) {
  if (address.find(':') == std::string::npos && address.find('.') != std::string::npos && !address.starts_with('#'))
    return "https://" + address;
  return address;
}

std::optional<Answer> link(const look::Palette& look, std::pair<std::string, std::string>& state, bool selection, bool in_link,
                           bool& remove) {
  std::optional<Answer> answer;
  remove = false;
  modal(look, "link", 360, [&] {
    title(look, std::string(i18n::t("Insert Link")));
    if (!selection) {
      muted(look, std::string(i18n::t("Text to display")));
      ImGui::SetNextItemWidth(360);
      look::text_field("##link-text", state.first, {});
      gap(8);
    }
    muted(look, std::string(i18n::t("Address")));
    ImGui::SetNextItemWidth(360);
    look::text_field("##link-address", state.second, {.hint = "https://", .take_keyboard_on_open = true});
    gap(16);
    std::vector<RowButton> row{{std::string(i18n::t("OK")), true}, {std::string(i18n::t("Cancel")), false}};
    if (in_link) row.push_back({std::string(i18n::t("Remove Link")), false});
    const auto clicked = right_row(look, 360, row);
    answer = ok_cancel(clicked[0], clicked[1], keys());
    if (in_link && clicked[2]) {
      remove = true;
      answer = Answer::Cancel;
    }
    return answer.has_value();
  });
  return answer;
}

// [SECTION] Properties

std::optional<Answer> properties(const look::Palette& look, std::pair<std::string, std::string>& state) {
  std::optional<Answer> answer;
  modal(look, "props", 340, [&] {
    title(look, std::string(i18n::t("Properties")), 340);
    muted(look, std::string(i18n::t("Title")));
    ImGui::SetNextItemWidth(340);
    look::text_field("##title", state.first, {});
    muted(look, std::string(i18n::t("Author")));
    ImGui::SetNextItemWidth(340);
    look::text_field("##author", state.second, {});
    gap(14);
    const auto row = right_row(look, 340, {{std::string(i18n::t("OK")), true}});
    // Escape keeps the edits too: this dialog has nothing to throw away.
    if (row[0] || keys().escape) answer = Answer::Ok;
    return answer.has_value();
  });
  return answer;
}

// [SECTION] Word count

std::optional<Answer> word_count(const look::Palette& look, const Counts& c) {
  std::optional<Answer> answer;
  modal(look, "wordcount", 360, [&] {
    title(look, std::string(i18n::t("Word Count")));
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {20, 4});
    if (ImGui::BeginTable("wc", 2)) {
      const std::pair<const char*, std::uint64_t> rows[] = {{"Pages", c.pages},
                                                            {"Words", c.words},
                                                            {"Characters (with spaces)", c.characters},
                                                            {"Characters (without spaces)", c.characters_no_spaces},
                                                            {"Paragraphs", c.paragraphs}};
      for (const auto& [key, n] : rows) {
        grid_label(look, key);
        ImGui::TextUnformatted(i18n::number(n).c_str());
      }
      ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    gap(16);
    if (ok_only(look)) answer = Answer::Ok;
    return answer.has_value();
  });
  return answer;
}

// [SECTION] Paragraph

std::optional<Answer> paragraph(const look::Palette& look, penmoro::doc::Para& p, const StyleSpacing& style) {
  std::optional<Answer> answer;
  modal(look, "paragraph", 360, [&] {
    title(look, std::string(i18n::t("Paragraph")));
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {8, 5});
    if (ImGui::BeginTable("pg", 2)) {
      ImGui::TableSetupColumn("l", ImGuiTableColumnFlags_WidthFixed, 130);
      ImGui::TableSetupColumn("c", ImGuiTableColumnFlags_WidthStretch);
      static constexpr const char* ALIGN[] = {"Left", "Centered", "Right", "Justified"};
      grid_label(look, "Alignment");
      ImGui::SetNextItemWidth(-1);
      if (look::begin_drop_down("##al", std::string(i18n::t(ALIGN[static_cast<int>(p.align) & 3])), 0)) {
        auto a = static_cast<std::uint8_t>(p.align);
        popups::alignments(a);
        p.align = static_cast<penmoro::doc::Align>(a);
        look::end_drop_down();
      }
      // The indents as the paragraph is drawn: a list item's left indent is its level's, and
      // it draws no first-line indent.
      const penmoro::layout::Indents drawn = penmoro::layout::drawn_indents(p, false);
      grid_label(look, "Left Indent");
      float left = drawn.left;
      if (scaled_field("##li", left, POINTS_PER_CM, 0.05f, 0, 20, "%.2f cm")) penmoro::layout::set_drawn_left(p, left, false);
      grid_label(look, "First Line");
      float first = drawn.first;
      ImGui::BeginDisabled(!penmoro::layout::first_line_drawn(p, false));
      if (scaled_field("##fl", first, POINTS_PER_CM, 0.05f, 0, 10, "%.2f cm")) p.indent_first = first;
      ImGui::EndDisabled();
      // Spacing shows the style's value until the paragraph has its own; only a touched field
      // gets one.
      auto spacing = [&](const char* key, const char* id, std::optional<float>& v, float from_style, float speed, float lo,
                         float hi, const char* format) {
        grid_label(look, key);
        float shown = v.value_or(from_style);
        ImGui::SetNextItemWidth(-1);
        if (ImGui::DragFloat(id, &shown, speed, lo, hi, format, ImGuiSliderFlags_AlwaysClamp) && shown != v.value_or(from_style))
          v = shown;
      };
      spacing("Spacing Before", "##sb", p.space_before, style.before, 0.5f, 0, 200, "%.1f pt");
      spacing("Spacing After", "##sa", p.space_after, style.after, 0.5f, 0, 200, "%.1f pt");
      spacing("Line Spacing", "##ls", p.line_spacing, style.line, 0.05f, 0.5f, 5.0f, "%.2f");
      grid_label(look, "");
      look::check(i18n::t("Page break before"), p.page_break_before);
      ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    gap(16);
    if (ok_only(look)) answer = Answer::Ok;
    return answer.has_value();
  });
  return answer;
}

// [SECTION] Font

std::optional<Answer> font(const look::Palette& look, penmoro::doc::CharFormat& f, const std::vector<std::string>& fonts,
                  const std::string& default_font, float style_size) {
  std::optional<Answer> answer;
  modal(look, "font", 360, [&] {
    title(look, std::string(i18n::t("Font")));
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {7, 4});
    if (ImGui::BeginTable("fd", 2)) {
      ImGui::TableSetupColumn("l", ImGuiTableColumnFlags_WidthFixed, 130);
      ImGui::TableSetupColumn("c", ImGuiTableColumnFlags_WidthStretch);
      grid_label(look, "Font");
      ImGui::SetNextItemWidth(200);
      const std::string shown = f.font ? std::string(*f.font) : default_font;
      if (look::begin_drop_down("##fd-font", shown, 0)) {
        if (auto chosen = popups::font_families(fonts, shown)) f.font = penmoro::doc::share(*chosen);
        look::end_drop_down();
      }
      static constexpr const char* STYLES[] = {"Regular", "Italic", "Bold", "Bold Italic"};
      const char* style = STYLES[(f.bold ? 2 : 0) + (f.italic ? 1 : 0)];
      grid_label(look, "Font Style");
      ImGui::SetNextItemWidth(200);
      if (look::begin_drop_down("##fd-style", std::string(i18n::t(style)), 0)) {
        popups::font_styles(style, f.bold, f.italic);
        look::end_drop_down();
      }
      grid_label(look, "Size");
      // Untouched, the text keeps taking its style's size.
      float size = f.size.value_or(style_size);
      ImGui::SetNextItemWidth(200);
      if (ImGui::DragFloat("##fd-size", &size, 0.5f, 1, 400, "%.1f pt", ImGuiSliderFlags_AlwaysClamp)) f.size = size;
      grid_label(look, "Font Color");
      using look::Color;
      static constexpr std::optional<Color> SWATCHES[] = {std::nullopt,
                                                          Color::rgb(0, 0, 0),
                                                          Color::rgb(0xC0, 0, 0),
                                                          Color::rgb(0x2A, 0x5F, 0x9E),
                                                          Color::rgb(0x1F, 0x3A, 0x5F),
                                                          Color::rgb(0, 0xB0, 0x50),
                                                          Color::rgb(0x7F, 0x7F, 0x7F)};
      std::optional<look::Color> colour;
      if (f.color) colour = look::Color::rgb(f.color->r, f.color->g, f.color->b);
      if (look::swatch_grid(look, "font-colour", SWATCHES, colour, i18n::t("Automatic")).clicked) {
        f.color.reset();
        if (colour) f.color = penmoro::doc::Rgb{colour->r, colour->g, colour->b};
      }
      grid_label(look, "Effects");
      look::check(i18n::t("Underline"), f.underline);
      look::check(i18n::t("Strikethrough"), f.strike);
      bool sup = f.vertical == 1, sub = f.vertical == 2;
      if (look::check(i18n::t("Superscript"), sup).changed) f.vertical = sup ? 1 : 0;
      if (look::check(i18n::t("Subscript"), sub).changed) f.vertical = sub ? 2 : 0;
      look::check(i18n::t("Small Caps"), f.small_caps);
      look::check(i18n::t("All Caps"), f.caps);
      grid_label(look, "Character Spacing");
      ImGui::SetNextItemWidth(200);
      ImGui::DragFloat("##fd-spacing", &f.spacing, 0.1f, -5, 40, "%.1f pt", ImGuiSliderFlags_AlwaysClamp);
      ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    gap(8);
    // The preview: the font's name written as the format would write it.
    {
      std::string sample = shown_font(f, default_font);
      if (f.caps) for (char& ch : sample) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      const ImVec2 at = ImGui::GetCursorScreenPos();
      const ImVec2 end{at.x + 360, at.y + 56};
      ImDrawList* dl = ImGui::GetWindowDrawList();
      dl->AddRectFilled(at, end, IM_COL32_WHITE, 6);
      dl->AddRect(at, end, look.line.to_im(), 6);
      const float px = std::clamp(f.size.value_or(style_size), 8.0f, 36.0f) * 1.3f;
      const ImU32 ink = f.color ? IM_COL32(f.color->r, f.color->g, f.color->b, 255) : IM_COL32(0x14, 0x14, 0x14, 255);
      // In the font's own face: its real bold and italic where it has them.
      const std::string family = shown_font(f, default_font);
      const faces::FaceText t{sample, family, f.bold, f.italic, px, ink};
      const ImVec2 ts = faces::face_size(t);
      const ImVec2 pos{at.x + (360 - ts.x) / 2, at.y + (56 - ts.y) / 2};
      dl->PushClipRect(at, end, true);
      faces::face_text(dl, pos, t);
      if (f.underline) dl->AddLine({pos.x, pos.y + ts.y}, {pos.x + ts.x, pos.y + ts.y}, ink, 1);
      if (f.strike) dl->AddLine({pos.x, pos.y + ts.y / 2}, {pos.x + ts.x, pos.y + ts.y / 2}, ink, 1);
      dl->PopClipRect();
      ImGui::Dummy({360, 56});
    }
    gap(14);
    const auto row = right_row(look, 360, {{std::string(i18n::t("OK")), true}, {std::string(i18n::t("Cancel")), false}});
    answer = ok_cancel(row[0], row[1], keys());
    return answer.has_value();
  });
  return answer;
}

// [SECTION] Print

std::optional<Answer> print(const look::Palette& look, PrintDialog& d) {
  constexpr float WIDTH = 380;
  std::optional<Answer> answer;
  modal(look, "print", WIDTH, [&] {
    title(look, std::string(i18n::t("Print")), WIDTH);
    const bool any = !d.printers.empty();
    if (!any) {
      // Said plainly: a print that silently does nothing looks like a hang.
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + WIDTH);
      ImGui::PushStyleColor(ImGuiCol_Text, colour(look.text));
      ImGui::TextUnformatted(no_printer_text().c_str());
      ImGui::PopStyleColor();
      ImGui::PopTextWrapPos();
    } else {
      d.printer = std::min(d.printer, d.printers.size() - 1);
      ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {8, 5});
      if (ImGui::BeginTable("print-grid", 2)) {
        ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed, 90);
        ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch);
        grid_label(look, "Printer");
        ImGui::SetNextItemWidth(-1);
        if (look::begin_drop_down("##printer", d.printers[d.printer].name, 0)) {
          for (std::size_t i = 0; i < d.printers.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (look::list_row(d.printers[i].name, i == d.printer).clicked) d.printer = i;
            ImGui::PopID();
          }
          look::end_drop_down();
        }
        grid_label(look, "Copies");
        ImGui::SetNextItemWidth(110);
        if (ImGui::InputInt("##copies", &d.copies)) d.copies = std::clamp(d.copies, 1, print::MAX_COPIES);
        grid_label(look, "Pages");
        if (look::radio(i18n::t("All pages"), d.all_pages).clicked) d.all_pages = true;
        if (look::radio(i18n::t("Pages:"), !d.all_pages).clicked) d.all_pages = false;
        ImGui::SameLine();
        ImGui::SetNextItemWidth(-1);
        // Typing pages chooses them.
        if (look::text_field("##pages", d.pages, {.hint = "1-3, 5"}).changed) {
          d.all_pages = false;
          d.error.clear();
        }
        ImGui::EndTable();
      }
      ImGui::PopStyleVar();
      if (!d.error.empty()) {
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + WIDTH);
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.77f, 0.17f, 0.11f, 1));
        ImGui::TextUnformatted(d.error.c_str());
        ImGui::PopStyleColor();
        ImGui::PopTextWrapPos();
      }
    }
    gap(14);
    const auto row = right_row(look, WIDTH, {{std::string(i18n::t("Print")), true, any}, {std::string(i18n::t(any ? "Cancel" : "Close")), false}});
    answer = ok_cancel(row[0], row[1], keys(), any);
    if (answer == Answer::Ok) {
      // Pages that cannot be printed keep the dialog open with the reason.
      if (auto pages = print_pages(d); !pages) {
        d.error = i18n::words(pages.error());
        answer.reset();
      }
    }
    return answer.has_value();
  });
  return answer;
}

// [SECTION] Custom watermark

std::optional<Answer> watermark(const look::Palette& look, WatermarkDialog& w) {
  std::optional<Answer> answer;
  modal(look, "watermark", 360, [&] {
    title(look, std::string(i18n::t("Custom Watermark")));
    if (look::radio(i18n::t("Picture watermark"), w.use_picture).clicked) w.use_picture = true;
    ImGui::BeginDisabled(!w.use_picture);
    ImGui::Indent();
    ImGui::PushID("wm-picture");
    if (look::dialog_button(look, i18n::t("Select Picture…"), false).clicked) w.choose_picture = true;
    if (w.picture) {
      ImGui::SameLine();
      ImGui::AlignTextToFramePadding();
      muted(look, ellipsized(w.picture->name, 360 - ImGui::GetCursorPosX()));
    }
    gap(6);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(std::string(i18n::t("Scale:")).c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(110);
    const std::string scale = w.scale ? scale_text(w.scale) : std::string(i18n::t("Auto"));
    if (look::begin_drop_down("##wm-scale", scale, 0)) {
      popups::watermark_scales(w.scale);
      look::end_drop_down();
    }
    ImGui::SameLine(0, 12);
    look::check(i18n::t("Washout"), w.washout);
    ImGui::PopID();
    ImGui::Unindent();
    ImGui::EndDisabled();
    gap(8);
    if (look::radio(i18n::t("Text watermark"), !w.use_picture).clicked) w.use_picture = false;
    ImGui::BeginDisabled(w.use_picture);
    ImGui::Indent();
    ImGui::PushID("wm-text");
    ImGui::SetNextItemWidth(-1);
    if (!w.use_picture && w.text.empty() && !ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
    look::text_field("##text", w.text, {});
    ImGui::PopID();
    ImGui::Unindent();
    ImGui::EndDisabled();
    gap(14);
    const bool valid = watermark_valid(w);
    const auto row = right_row(look, 360, {{std::string(i18n::t("OK")), true, valid}, {std::string(i18n::t("Cancel")), false}});
    answer = ok_cancel(row[0], row[1], keys(), valid);
    return answer.has_value();
  });
  return answer;
}

// [SECTION] Symbols

std::vector<std::string> symbol_list() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < SYMBOLS.size();) {
    std::size_t n = 1;
    while (i + n < SYMBOLS.size() && (static_cast<unsigned char>(SYMBOLS[i + n]) & 0xC0) == 0x80) ++n;
    out.emplace_back(SYMBOLS.substr(i, n));
    i += n;
  }
  return out;
}

std::optional<std::string> symbols(const look::Palette& look) {
  static const std::vector<std::string> list = symbol_list();
  std::optional<std::string> chosen;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 2});
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i % 10 != 0) ImGui::SameLine();
    ImGui::PushID(static_cast<int>(i));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("symbol", {26, 26})) chosen = list[i];
    const look::Response hit = look::last_response();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (hit.hovered) dl->AddRectFilled(at, {at.x + 26, at.y + 26}, look.hover.to_im(), 4);
    const float k = 15 / ImGui::GetFontSize();
    const ImVec2 ts = ImGui::CalcTextSize(list[i].c_str());
    dl->AddText(ImGui::GetFont(), 15, {at.x + (26 - ts.x * k) / 2, at.y + (26 - ts.y * k) / 2}, look.text.to_im(), list[i].c_str());
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
  return chosen;
}

// [SECTION] Open from Orbela

namespace {

void section_heading(const look::Palette& look, const std::string& text) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour(look.muted));
  ImGui::SetWindowFontScale(11.5f / ImGui::GetFontSize());
  ImGui::TextUnformatted(text.c_str());
  ImGui::SetWindowFontScale(1);
  ImGui::PopStyleColor();
  gap(2);
}

// A row noted as "own/<i>" or "shared/<i>" for tests.
bool file_row(const look::Palette& look, const CloudEntry& e, bool shared, std::size_t index) {
  const std::string key = (shared ? "shared/" : "own/") + std::to_string(index);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  const look::Response r = look::hit_area(key, {std::max(1.0f, w), 40});
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (r.hovered) dl->AddRectFilled(at, {at.x + w, at.y + 40}, look.hover.to_im(), 6);
  dl->AddText(ImGui::GetFont(), 13, {at.x + 10, at.y + 7}, look.text.to_im(), e.name.c_str());
  dl->AddText(ImGui::GetFont(), 11, {at.x + 10, at.y + 24}, look.muted.to_im(), e.line.c_str());
  return r.clicked;
}

}  // namespace

std::optional<CloudChoice> cloud_file_list(const look::Palette& look, const CloudFiles& files) {
  std::optional<CloudChoice> chosen;
  section_heading(look, std::string(i18n::t("My files")));
  if (files.own.empty()) {
    // Rows already listed stay while a new request runs.
    muted(look, std::string(i18n::t(files.loading ? "Loading…" : "No documents in Orbela yet.")));
  }
  for (std::size_t i = 0; i < files.own.size(); ++i)
    if (file_row(look, files.own[i], false, i)) chosen = CloudChoice{false, i};
  gap(12);
  section_heading(look, std::string(i18n::t("Shared with me")));
  if (files.shared.empty()) muted(look, std::string(i18n::t(files.loading ? "Loading…" : "Nothing has been shared with you yet.")));
  for (std::size_t i = 0; i < files.shared.size(); ++i)
    if (file_row(look, files.shared[i], true, i)) chosen = CloudChoice{true, i};
  return chosen;
}

std::optional<CloudChoice> cloud_files(const look::Palette& look, const CloudFiles& files, bool& cancelled) {
  std::optional<CloudChoice> chosen;
  cancelled = false;
  modal(look, "orbela-files", 440, [&] {
    title(look, std::string(i18n::t("Open from Orbela")));
    ImGui::BeginChild("files", {440, 400}, false);
    chosen = cloud_file_list(look, files);
    ImGui::EndChild();
    gap(12);
    const auto row = right_row(look, 440, {{std::string(i18n::t("Cancel")), false}});
    cancelled = row[0] || keys().escape;
    return cancelled || chosen.has_value();
  });
  return chosen;
}

// [SECTION] Floating windows

namespace {

// A window of the tools at the right edge below the ribbon, as wide as given and as tall as
// its content.
bool begin_floating(const char* id, std::string_view title_text, float width, bool& open) {
  const ImVec2 d = ImGui::GetIO().DisplaySize;
  return look::begin_titled_window(id, title_text, open, {.at = {d.x - 20, 140}, .pivot = {1, 0}, .size = {width, 0}, .movable = false});
}

}  // namespace

std::optional<Spell> spelling(const look::Palette& look, spelling::State& s) {
  std::optional<Spell> answer;
  bool open = true;
  if (begin_floating("spelling", i18n::t("Spelling and Grammar"), 320, open)) {
    if (s.finished) {
      ImGui::PushTextWrapPos(300);
      ImGui::TextUnformatted(spelling::finished_text(s).c_str());
      ImGui::PopTextWrapPos();
      gap(8);
      if (look::dialog_button(look, i18n::t("OK"), true).clicked) answer = Spell::Close;
    } else {
      muted(look, std::string(i18n::t("Not in Dictionary:")));
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{200 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1});
      ImGui::SetWindowFontScale(16.0f / ImGui::GetFontSize());
      ImGui::TextUnformatted(s.word.c_str());
      ImGui::SetWindowFontScale(1);
      ImGui::PopStyleColor();
      gap(6);
      muted(look, std::string(i18n::t("Suggestions:")));
      ImGui::PushStyleColor(ImGuiCol_Border, colour(look.line));
      ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 5);
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {4, 4});
      ImGui::BeginChild("suggestions", {288, 118}, true, ImGuiWindowFlags_AlwaysUseWindowPadding);
      if (s.suggestions.empty()) muted(look, std::string(i18n::t("No Suggestions")));
      for (std::size_t i = 0; i < s.suggestions.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        if (look::list_row(s.suggestions[i], s.chosen == i).clicked) s.chosen = i;
        ImGui::PopID();
      }
      ImGui::EndChild();
      ImGui::PopStyleVar(2);
      ImGui::PopStyleColor();
      gap(8);
      if (!s.suggestions.empty()) {
        if (look::dialog_button(look, i18n::t("Change"), true).clicked) answer = Spell::Change;
        ImGui::SameLine();
      }
      if (look::dialog_button(look, i18n::t("Ignore"), false).clicked) answer = Spell::Ignore;
      if (look::dialog_button(look, i18n::t("Ignore All"), false).clicked) answer = Spell::IgnoreAll;
      ImGui::SameLine();
      if (look::dialog_button(look, i18n::t("Add to Dictionary"), false).clicked) answer = Spell::Learn;
    }
  }
  look::end_titled_window();
  return open ? answer : std::optional<Spell>(Spell::Close);
}

FindAsked find_replace(const look::Palette& look, std::string& find, std::string& replace, bool& match_case, std::size_t matches,
                       bool& focus_find) {
  FindAsked asked;
  bool open = true;
  if (begin_floating("find", i18n::t("Find and Replace"), 330, open)) {
    if (ImGui::BeginTable("fr", 2)) {
      ImGui::TableSetupColumn("l", ImGuiTableColumnFlags_WidthFixed);
      ImGui::TableSetupColumn("c", ImGuiTableColumnFlags_WidthStretch);
      grid_label(look, "Find");
      ImGui::SetNextItemWidth(220);
      // Every keystroke and the case flag search again; the replacement does not.
      if (look::text_field("##find", find, {.select_all_on_focus = true, .take_focus = focus_find}).changed) asked.search = true;
      focus_find = false;
      grid_label(look, "Replace with");
      ImGui::SetNextItemWidth(220);
      look::text_field("##replace", replace, {});
      grid_label(look, "");
      if (look::check(i18n::t("Match case"), match_case).changed) asked.search = true;
      ImGui::EndTable();
    }
    gap(6);
    ImGui::PushStyleColor(ImGuiCol_Text, colour(look.muted));
    ImGui::TextUnformatted(find.empty() ? " " : i18n::counted(matches, "matches").c_str());
    ImGui::PopStyleColor();
    gap(6);
    if (look::dialog_button(look, i18n::t("Replace All"), false).clicked) asked.replace_all = true;
    ImGui::SameLine();
    if (look::dialog_button(look, i18n::t("Replace"), false).clicked) asked.replace = true;
    ImGui::SameLine();
    if (look::dialog_button(look, i18n::t("Next"), true).clicked) asked.next = true;
  }
  look::end_titled_window();
  asked.close = !open;
  return asked;
}

}  // namespace dialogs
