// The body of one message with its pictures and links, and the row of attachment chips.
#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "postiva/html_view/view.h"
#include "look/marks.h"
#include "plattform/gui/painter.h"
#include "reading/sections.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/files/files.h"
#include "postiva/ui/motion.h"
#include "postiva/ui/pictures/pictures.h"
#include "postiva/ui/reading/rules.h"
#include "postiva/ui/text.h"

namespace postiva::ui::reading {

namespace gui = plattform::gui;
using draw::Pen;
using text::t;

namespace {

constexpr Color CHIP_FILL = Color::rgb(0xf4, 0xf1, 0xea);
constexpr Color CHIP_HOVER = Color::rgb(0xff, 0xff, 0xff);
constexpr Color CHIP_LINE = Color::rgb(0xe5, 0xdf, 0xd2);
constexpr Color CHIP_HOVER_LINE = Color::rgb(0x9e, 0xb6, 0xd3);

html_view::Picture answer_of(pictures::Picture& p) {
  switch (p.state) {
    case pictures::State::Loading: return {html_view::PictureState::Loading};
    case pictures::State::Failed: return {html_view::PictureState::Failed};
    case pictures::State::Ready: break;
  }
  if (!pictures::upload(p)) return {html_view::PictureState::Loading};
  return {html_view::PictureState::Ready, p.texture.id(), static_cast<float>(p.width), static_cast<float>(p.height)};
}

// The picture of the cache, asking for it on first sight.
template <class Fetch>
html_view::Picture ask_picture(MailApp& app, const std::string& key, Fetch&& fetch) {
  if (pictures::Picture* there = pictures::find(app.pictures, key)) return answer_of(*there);
  return answer_of(app.picture(key, fetch()));
}

void blocked(Pen& pen, const Shown& shown, const BlockedNotice& n) {
  const look::ItemScope scope("pictures");
  std::vector<look::NoticeAction> actions;
  // The first action stands at the right edge: the sender's list when there is a sender, then
  // "Show" to its left.
  if (n.trust)
    actions.push_back({look::ButtonKind::quiet, std::string(t(pen.lang, "Immer von diesem Absender", "Always from this sender"))});
  actions.push_back({look::ButtonKind::secondary, std::string(t(pen.lang, "Anzeigen", "Show"))});
  const std::optional<std::size_t> clicked =
      draw::notice(pen, Icon::Eye, theme::SECONDARY, theme::BACKGROUND,
                   t(pen.lang, "Bilder aus dem Internet wurden nicht geladen.", "Pictures from the internet were not loaded."),
                   actions);
  if (n.trust && clicked == std::size_t{0}) pen.todo.push_back(ask::TrustSender{shown.message.from->address});
  if (clicked) pen.todo.push_back(ask::ShowPictures{shown.message.id});
  ImGui::Dummy({0, 4 - ImGui::GetStyle().ItemSpacing.y});
}

void chip(Pen& pen, const std::string& message, const model::Attachment& a) {
  ImGui::PushID(a.id.c_str());
  ImFont* nf = draw::font(pen.ui, Cut::semibold, 13);
  ImFont* sf = draw::font(pen.ui, Cut::regular, 11.5f);
  const std::string name = look::fit_line(look::Face{nf, 13, false}, look::one_line(a.name), 220);
  const std::string size = text::size(a.size, pen.lang);
  const float nw = nf->CalcTextSizeA(13, 1e9f, 0, name.c_str()).x;
  const float sw = sf->CalcTextSizeA(11.5f, 1e9f, 0, size.c_str()).x;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 extent{std::max(nw, sw) + 54, 44};
  const bool clicked = ImGui::InvisibleButton("chip", extent);
  const bool hovered = ImGui::IsItemHovered();
  const bool secondary = ImGui::IsItemClicked(ImGuiMouseButton_Right);
  const gui::Rect r{{at.x, at.y}, {at.x + extent.x, at.y + extent.y}};
  look::note_item(std::string(t(pen.lang, "Anhang", "Attachment")) + " " + a.name, r);
  const float e = motion::ease_out(draw::hover(pen.ui, ImGui::GetID("chip-h"), hovered));
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(r, blend(CHIP_FILL, CHIP_HOVER, e), 10);
  p.rect_stroke(r, blend(CHIP_LINE, CHIP_HOVER_LINE, e), 10, 1);
  const std::string ext = extension(a.name);
  const BadgeColours colours = badge_colours(ext);
  const gui::Rect badge{{at.x + 8, at.y + 9}, {at.x + 34, at.y + 35}};
  p.rect_filled(badge, colours.soft, 6);
  const std::string letters = badge_text(ext);
  ImFont* bf = draw::font(pen.ui, Cut::bold, 8.5f);
  const ImVec2 ls = bf->CalcTextSizeA(8.5f, 1e9f, 0, letters.c_str());
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddText(bf, 8.5f, {at.x + 21 - ls.x / 2, at.y + 22 - ls.y / 2}, draw::im(colours.strong), letters.c_str());
  dl->AddText(nf, 13, {at.x + 40, at.y + 6}, draw::im(theme::INK), name.c_str());
  dl->AddText(sf, 11.5f, {at.x + 40, at.y + 24}, draw::im(theme::FAINT), size.c_str());
  const bool opens = files::open_name(a.name).has_value();
  if (hovered) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    look::tooltip(opens ? t(pen.lang, "Öffnen. Rechtsklick: Speichern unter", "Open. Right-click: save as")
                        : t(pen.lang, "Diese Art von Anhang öffnet Postiva nicht direkt. Sie können ihn sichern.",
                            "Postiva does not open this kind of attachment directly. You can save it."));
  }
  if (clicked) pen.todo.push_back(ask::SaveAttachment{message, a, true});
  if (secondary) ImGui::OpenPopup("chip-menu");
  if (ImGui::BeginPopup("chip-menu")) {
    const look::ItemScope scope("chip-menu");
    // The chips' row spacing is not the menu's: its rows stand one below the other.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 0});
    if (opens && look::menu_row(pen.palette, look::MenuRow{ui::painter(Icon::Open), t(pen.lang, "Öffnen", "Open"), false,
                                                           theme::INK})
                     .clicked) {
      pen.todo.push_back(ask::SaveAttachment{message, a, true});
      ImGui::CloseCurrentPopup();
    }
    if (look::menu_row(pen.palette,
                       look::MenuRow{ui::painter(Icon::Save), t(pen.lang, "Speichern unter …", "Save as …"), false,
                                     theme::INK})
            .clicked) {
      pen.todo.push_back(ask::SaveAttachment{message, a, false});
      ImGui::CloseCurrentPopup();
    }
    ImGui::PopStyleVar();
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

}  // namespace

void body(Pen& pen, Shown& shown) {
  const model::Message& m = shown.message;
  if (shown.body_error) {
    const look::ItemScope scope("body-error");
    const std::array<look::NoticeAction, 1> again{{{look::ButtonKind::secondary,
                                                    std::string(t(pen.lang, "Erneut laden", "Load again"))}}};
    if (draw::notice(pen, Icon::Warning, theme::DANGER, theme::DANGER_FILL, text::error_text(pen.lang, *shown.body_error), again)) {
      pen.todo.push_back(ask::Toggle{m.id});
      pen.todo.push_back(ask::Toggle{m.id});
    }
    return;
  }
  if (!shown.body) {
    draw::wrapped(pen.ui, Cut::regular, 14, theme::SECONDARY, m.preview);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    draw::spinner(pen.ui, {at.x + 10, at.y + 10}, 8);
    ImGui::Dummy({20, 20});
    return;
  }
  if (const std::optional<BlockedNotice> n = blocked_notice(pen.app.prefs, shown)) blocked(pen, shown, *n);
  const html::Document& doc = shown.body->document;
  if (doc.cut) html_view::cut_notice(pen.ui.painter, pen.lang);
  const bool allowed = pictures_allowed(pen.app.prefs, shown);
  const std::vector<std::pair<std::string, std::string>> cids = content_ids(shown.body->body.attachments);
  std::vector<std::pair<std::string, std::string>> links;
  MailApp& app = pen.app;
  html_view::Callbacks cb;
  cb.picture = [&](const html::ImageSrc& src) -> html_view::Picture {
    if (const auto* cid = std::get_if<html::ImageSrc::Cid>(&src.value)) {
      const std::string id = pictures::bare_cid(cid->id);
      const auto hit = std::find_if(cids.begin(), cids.end(), [&id](const auto& c) { return c.first == id; });
      if (hit == cids.end()) return {html_view::PictureState::Unavailable};
      return ask_picture(app, pictures::cid_key(m.id, id), [&] {
        return [message = m.id, attachment = hit->second](backend::Backend& b) { return b.attachment(message, attachment); };
      });
    }
    if (const auto* data = std::get_if<html::ImageSrc::Data>(&src.value)) {
      return ask_picture(app, pictures::data_key(m.id, data->bytes), [&] {
        return [bytes = data->bytes](backend::Backend&) -> backend::Result<backend::Bytes> { return bytes; };
      });
    }
    const auto& remote = std::get<html::ImageSrc::Remote>(src.value);
    if (!allowed) return {html_view::PictureState::Unavailable};
    return ask_picture(app, pictures::remote_key(m.id, remote.url), [&] {
      return [message = m.id, url = remote.url](backend::Backend& b) { return b.remote_image(message, url); };
    });
  };
  cb.link = [&links](const std::string& url, const std::string& text) { links.emplace_back(url, text); };
  const std::size_t visible = visible_blocks(*shown.body, shown.history_shown);
  ImGui::PushID("body");
  html_view::blocks(pen.ui.ctx, pen.ui.painter, cb, std::span<const html::Block>(doc.blocks.data(), visible), 14.5f,
                    shown.body->heights);
  ImGui::PopID();
  for (auto& [url, text] : links) pen.todo.push_back(ask::OpenLink{std::move(url), std::move(text)});
}

void attachments(Pen& pen, const std::string& message, const std::vector<model::Attachment>& list) {
  if (list.empty()) return;
  const look::ItemScope scope("attachments");
  ImGui::Dummy({0, 6 - ImGui::GetStyle().ItemSpacing.y});
  look::rule(pen.palette);
  ImGui::Dummy({0, 4 - ImGui::GetStyle().ItemSpacing.y});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 8});
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  for (std::size_t i = 0; i < list.size(); ++i) {
    chip(pen, message, list[i]);
    if (i + 1 < list.size()) {
      // The next chip follows on this line when it fits, else on the next.
      ImGui::SameLine();
      const std::string next = list[i + 1].name;
      const float guess = std::min(220.0f, draw::width_of(pen.ui, Cut::semibold, 13, next)) + 54;
      if (ImGui::GetCursorScreenPos().x + guess > right) ImGui::NewLine();
    }
  }
  ImGui::PopStyleVar();
}

}  // namespace postiva::ui::reading
