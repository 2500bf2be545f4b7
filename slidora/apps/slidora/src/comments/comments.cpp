// The comment cards and what their controls ask for.
#include "comments/comments.h"

#include <string>

#include <imgui/imgui.h>

#include "slidora/doc/comments.h"
#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/paint.h"
#include "look/widgets.h"

namespace comments {

namespace {

void note_comment_item(std::string_view key) {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  look::note_item(key, {{min.x, min.y}, {max.x, max.y}});
}

// A label in the current line, left-aligned, `size` points high.
void comment_label(std::string_view text, float size, bool bold, ImU32 colour) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = look::text_width(text, size, bold);
  ImGui::Dummy({w, size + 6});
  // Through the style's alpha, so that a resolved card's labels fade with its fields.
  look::text(ImGui::GetWindowDrawList(), text, {at.x + w / 2, at.y + (size + 6) / 2}, size, ImGui::GetColorU32(colour), bold);
}

// The close mark: a small square button with a cross.
bool close_button(const look::Palette& l) {
  const look::Response r = look::tool_button("delete", {20, 20}, 4, {std::nullopt, l.line.to_im(), l.hover.to_im()}, false, false,
                                             [&](const look::Response& at) {
                                               const ImVec2 c{(at.rect.min.x + at.rect.max.x) / 2, (at.rect.min.y + at.rect.max.y) / 2};
                                               ImDrawList* dl = ImGui::GetWindowDrawList();
                                               const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
                                               dl->AddLine({c.x - 4, c.y - 4}, {c.x + 4, c.y + 4}, ink, 1.4f);
                                               dl->AddLine({c.x - 4, c.y + 4}, {c.x + 4, c.y - 4}, ink, 1.4f);
                                             });
  look::note_item("Delete Comment", r.rect);
  if (r.hovered) look::tooltip(slidora::i18n::t("Delete Comment"));
  return r.clicked;
}

void header(const look::Palette& l, const slidora::model::Comment& c, std::size_t i, float width, std::vector<Asked>& asked) {
  const float right = ImGui::GetCursorScreenPos().x + width;
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float top = start.y;
  // From the right: the close mark, then the resolve button left of it; a long name is cut
  // before them.
  const std::string_view flip = slidora::i18n::t(c.done ? "Reopen" : "Resolve");
  const float flip_w = ImGui::CalcTextSize(std::string(flip).c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
  ImGui::PushClipRect(start, {right - 20 - 6 - flip_w - 4, top + 24}, true);
  comment_label(c.author, 12, true, l.text.to_im());
  note_comment_item("author");
  ImGui::SameLine(0, 8);
  comment_label(slidora::doc::stamp_date(c.date), 11, false, l.muted.to_im());
  ImGui::PopClipRect();
  ImGui::SetCursorScreenPos({right - 20, top});
  if (close_button(l)) asked.push_back(ask::Delete{i});
  ImGui::SetCursorScreenPos({right - 20 - 6 - flip_w, top});
  if (ImGui::SmallButton((std::string(flip) + "##flip").c_str())) asked.push_back(ask::ToggleResolved{i});
  note_comment_item(c.done ? "Reopen" : "Resolve");
}

void card(const look::Palette& l, const slidora::model::Comment& c, std::size_t i, float width, bool focus, std::vector<Asked>& asked) {
  if (c.done) ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * RESOLVED_ALPHA);
  header(l, c, i, width, asked);
  std::string text = c.text;
  if (focus) ImGui::SetKeyboardFocusHere();
  if (look::text_area("##text", text, {.size = {width, 2 * ImGui::GetTextLineHeightWithSpacing() + 8},
                                     .hint = std::string(slidora::i18n::t("Write a Comment"))})
          .changed)
    asked.push_back(ask::Text{i, text});
  for (std::size_t j = 0; j < c.replies.size(); ++j) {
    const slidora::model::Reply& r = c.replies[j];
    ImGui::PushID(static_cast<int>(j));
    const look::ItemScope scope("reply " + std::to_string(j + 1));
    ImGui::Dummy({10, 1});
    ImGui::SameLine(0, 0);
    comment_label(r.author, 11.5f, true, l.text.to_im());
    ImGui::SameLine(0, 6);
    std::string reply = r.text;
    if (look::text_field("##text", reply, {.width = -8}).changed) asked.push_back(ask::ReplyText{i, j, reply});
    ImGui::PopID();
  }
  if (ImGui::Button(std::string(slidora::i18n::t("Reply")).c_str())) asked.push_back(ask::Reply{i});
  note_comment_item("Reply");
  if (c.done) ImGui::PopStyleVar();
}

}  // namespace

std::string author_name(std::string_view preferred) {
  if (!preferred.empty()) return std::string(preferred);
  return std::string(slidora::i18n::t("Me"));
}

std::vector<Asked> section(const look::Palette& l, const slidora::model::Slide& slide, std::optional<std::size_t> focus) {
  std::vector<Asked> asked;
  if (slide.comments.empty()) return asked;
  const look::ItemScope scope("comments");
  ImGui::Dummy({1, 2});
  comment_label(slidora::i18n::t("Comments on this slide"), 12, true, l.muted.to_im());
  look::note_item("Comments on this slide", {{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
                                                  {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}});
  // The cards draw from a copy: a click removes or adds from the next frame on.
  const std::vector<slidora::model::Comment> list = slide.comments;
  const look::Color fill = l.dark ? look::Color::rgb(50, 50, 54) : look::Color::rgb(255, 255, 255);
  for (std::size_t i = 0; i < list.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    const look::ItemScope card_scope("comment " + std::to_string(i + 1));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->ChannelsSplit(2);
    dl->ChannelsSetCurrent(1);
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    // The content keeps 8 pt to the card's edges on every side.
    ImGui::SetCursorScreenPos({min.x + 8, min.y + 8});
    ImGui::BeginGroup();
    card(l, list[i], i, width - 16, focus == i, asked);
    ImGui::EndGroup();
    const ImVec2 max{min.x + width, ImGui::GetItemRectMax().y + 8};
    dl->ChannelsSetCurrent(0);
    dl->AddRectFilled(min, max, fill.to_im(), 6);
    dl->ChannelsMerge();
    look::note_item("card", {{min.x, min.y}, {max.x, max.y}});
    ImGui::SetCursorScreenPos({min.x, max.y + 7});
    ImGui::Dummy({1, 0});
    ImGui::PopID();
  }
  return asked;
}

void apply(slidora::doc::Doc& d, std::size_t slide, const Asked& asked, const std::string& author, const std::string& date) {
  std::visit(
      [&](const auto& q) {
        using Q = std::decay_t<decltype(q)>;
        if constexpr (std::is_same_v<Q, ask::Delete>) slidora::doc::delete_comment(d, slide, q.comment);
        else if constexpr (std::is_same_v<Q, ask::ToggleResolved>) slidora::doc::toggle_resolved(d, slide, q.comment);
        else if constexpr (std::is_same_v<Q, ask::Reply>) slidora::doc::add_reply(d, slide, q.comment, author, date);
        else if constexpr (std::is_same_v<Q, ask::Text>) slidora::doc::set_comment_text(d, slide, q.comment, q.text);
        else slidora::doc::set_reply_text(d, slide, q.comment, q.reply, q.text);
      },
      asked);
}

}  // namespace comments
