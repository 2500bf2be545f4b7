// The shared-with-me list: loading, reading, the descriptive line and the rows.
#include "konto_ui/geteilt.h"

#include <imgui/imgui.h>

#include <algorithm>

#include <fmt/format.h>

#include "konto_ui/fonts.h"
#include "konto_ui/teilen_text.h"
#include "look/items.h"
#include "plattform/gui/painter.h"
#include "plattform/text/utf.h"

namespace konto_ui::teilen {

namespace gui = plattform::gui;

namespace {

const std::string* shared_text_at(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += sep;
    out += parts[i];
  }
  return out;
}

void centred_text(gui::Painter& p, fonts::FontId fid, gui::Color colour, float x, float cy, std::string_view text) {
  ImFont* font = fonts::im_font(fid);
  float h = font != nullptr ? font->CalcTextSizeA(fid.size, 1e9f, 0, "Ag").y : fid.size;
  p.text({x, cy - h / 2}, colour, text, fid.size, font);
}

}  // namespace

std::optional<Geteilt> Geteilt::from_json(const Json& e) {
  if (!e.is_object()) return std::nullopt;
  const std::string* id = shared_text_at(e, "id");
  const std::string* name = shared_text_at(e, "name");
  if (id == nullptr || name == nullptr) return std::nullopt;
  Geteilt g;
  g.id = *id;
  g.name = *name;
  auto v = e.find("version");
  if (v != e.end() && v->is_number_unsigned()) g.version = v->get<std::uint64_t>();
  else if (v != e.end() && v->is_number_integer() && v->get<std::int64_t>() >= 0) g.version = static_cast<std::uint64_t>(v->get<std::int64_t>());
  if (const std::string* am = shared_text_at(e, "geaendert_am")) {
    g.geaendert_am = am->substr(0, plattform::text::byte_offset(*am, 16));
    std::replace(g.geaendert_am.begin(), g.geaendert_am.end(), 'T', ' ');
  }
  auto b = e.find("besitzer");
  if (b != e.end() && b->is_object())
    if (const std::string* n = shared_text_at(*b, "name")) g.besitzer = *n;
  const std::string* access = shared_text_at(e, "recht");
  g.bearbeiten = access != nullptr && *access == "bearbeiten";
  auto ueber = e.find("ueber");
  if (ueber != e.end() && ueber->is_array())
    for (const Json& u : *ueber)
      if (u.is_object())
        if (const std::string* t = shared_text_at(u, "titel"); t != nullptr && !t->empty()) g.ueber.push_back(*t);
  return g;
}

std::string Geteilt::zeile(Lang lang) const {
  std::string owner;
  switch (lang) {
    case Lang::En: owner = fmt::format("Shared by {}", besitzer); break;
    case Lang::De: owner = fmt::format("Geteilt von {}", besitzer); break;
    case Lang::Tr: owner = fmt::format("Paylaşan: {}", besitzer); break;
    case Lang::Pl: owner = fmt::format("Udostępnia: {}", besitzer); break;
  }
  std::string line = fmt::format("{} · {}", owner, teilen_text::t(lang, bearbeiten ? "Edit" : "View"));
  if (!ueber.empty()) {
    std::string titles = join(ueber, ", ");
    switch (lang) {
      case Lang::En: line += fmt::format(" · via {}", titles); break;
      case Lang::De: line += fmt::format(" · über {}", titles); break;
      case Lang::Tr: line += fmt::format(" · {} üzerinden", titles); break;
      case Lang::Pl: line += fmt::format(" · przez {}", titles); break;
    }
  }
  return line;
}

konto::dateien::OrbelaFile Geteilt::file() const {
  using konto::dateien::Right;
  return {id, name, geaendert_am, version, besitzer, bearbeiten ? Right::Edit : Right::View};
}

plattform::Result<std::vector<Geteilt>> geteilt_laden(Netz& netz, std::string_view app) {
  auto r = netz.json("GET", fmt::format("/api/dateien/geteilt?app={}", app), std::nullopt);
  std::vector<Geteilt> out;
  if (!r) {
    if (r.error().kind == plattform::ErrorKind::NotFound) return out;
    return tl::unexpected(r.error());
  }
  if (!r->is_object()) return out;
  auto list = r->find("dateien");
  if (list == r->end() || !list->is_array()) return out;
  for (const Json& e : *list)
    if (auto g = Geteilt::from_json(e)) out.push_back(std::move(*g));
  return out;
}

std::optional<std::size_t> geteilt_liste(const look::Palette& palette, Lang lang, const std::vector<Geteilt>& entries) {
  if (entries.empty()) {
    fonts::FontId fid = fonts::regular(12.5f);
    gui::Painter p(ImGui::GetWindowDrawList());
    std::string_view label = teilen_text::t(lang, "Nothing has been shared with you yet.");
    ImFont* font = fonts::im_font(fid);
    ImVec2 at = ImGui::GetCursorScreenPos();
    ImVec2 size = font != nullptr ? font->CalcTextSizeA(fid.size, 1e9f, 0, label.data(), label.data() + label.size())
                                  : ImVec2{0, fid.size};
    ImGui::Dummy(size);
    p.text(at, palette.muted, label, fid.size, font);
    return std::nullopt;
  }
  std::optional<std::size_t> clicked;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Geteilt& g = entries[i];
    float width = std::max(ImGui::GetContentRegionAvail().x, 260.0f);
    ImGui::PushID(static_cast<int>(i));
    draw::Response r = draw::reserve("##geteilt", {width, 40});
    ImGui::PopID();
    look::note_item("shared/" + std::to_string(i), r.rect);
    std::string second = fmt::format("{} · {}", g.zeile(lang), g.geaendert_am);
    gui::Painter p(ImGui::GetWindowDrawList());
    if (r.hovered) {
      p.rect_filled(r.rect, palette.hover, 5);
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    centred_text(p, fonts::semibold(13), palette.text, r.rect.min.x + 10, r.rect.min.y + 12, g.name);
    centred_text(p, fonts::regular(11.5f), palette.muted, r.rect.min.x + 10, r.rect.min.y + 28, second);
    if (r.clicked) clicked = i;
  }
  return clicked;
}

}  // namespace konto_ui::teilen
