// The cloud file list: two sections, the user's own workbooks as two-line buttons and the
// shared panels' list of what others shared; and the arguments of a window for a cloud file.
#include "orbela/list.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cfloat>

#include "fenster/register.h"
#include "i18n/i18n.h"
#include "konto_ui/teilen_text.h"
#include "look/framed.h"
#include "plattform/gui/painter.h"
#include "orbela/look.h"
#include "theme/fonts.h"

namespace orbela {

namespace {

namespace gui = plattform::gui;
using look::ERROR_COLOUR;
using look::font_of;
using look::WHITE;

constexpr float WIDTH = 440;
constexpr float ROW_HEIGHT = 34;
constexpr float MAX_HEIGHT = 220;
constexpr float TEXT_SIZE = 12.5f;

void label(std::string_view text, gui::Color colour, theme::Family family = theme::Family::Regular) {
  ImFont* f = font_of(family, TEXT_SIZE);
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImVec2 size = f->CalcTextSizeA(TEXT_SIZE, FLT_MAX, WIDTH, text.data(), text.data() + text.size());
  ImGui::Dummy({std::max(size.x, 1.0f), size.y});
  ImGui::GetWindowDrawList()->AddText(f, TEXT_SIZE, at, colour.to_im(), text.data(), text.data() + text.size(),
                                      WIDTH);
}

// A scroll area as high as its content, at most MAX_HEIGHT.
template <class Body>
void scroll_area(const char* id, float content_height, Body&& body) {
  float h = std::min(MAX_HEIGHT, std::max(content_height, 1.0f));
  if (ImGui::BeginChild(id, {WIDTH, h}, false)) body();
  ImGui::EndChild();
}

}  // namespace

std::string short_time(std::string_view changed) {
  std::string_view cut = changed;
  // A cut inside a character (before a continuation byte) keeps the whole time instead.
  if (changed.size() > 16) cut = (static_cast<unsigned char>(changed[16]) & 0xC0) == 0x80 ? changed : changed.substr(0, 16);
  std::string out(cut);
  std::replace(out.begin(), out.end(), 'T', ' ');
  return out;
}

std::vector<std::string> spawn_args(const Choice& c) {
  std::vector<std::string> args{"--orbela", c.file.id, std::to_string(c.file.version), c.file.name};
  if (!c.file.own()) {
    args.push_back(c.file.writable() ? "bearbeiten" : "ansehen");
    args.push_back(c.file.owner);
  }
  return args;
}

void spawn_remote(const Choice& choice) { fenster::neu(spawn_args(choice)); }

std::optional<Choice> open_list(const ListView& view) {
  const ::look::Palette& p = theme::palette(view.look, std::nullopt);
  const plattform::Lang lang = plattform::interface_lang();
  if (!view.own) {
    // A list that cannot come says why instead of loading for ever.
    if (!view.busy && view.error)
      label(i18n::words(*view.error), ERROR_COLOUR);
    else
      label(i18n::t("Loading the list…"), p.muted);
    return std::nullopt;
  }
  std::optional<Choice> chosen;
  ImGui::BeginGroup();
  ImGui::Dummy({WIDTH, 0});
  label(konto_ui::teilen_text::t(lang, "My files"), p.text, theme::Family::Semibold);
  if (view.own->empty()) label(i18n::t("There are no spreadsheets in Orbela yet."), p.muted);
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  scroll_area("orbela-own", static_cast<float>(view.own->size()) * (ROW_HEIGHT + spacing), [&] {
    ImFont* f = font_of(theme::Family::Regular, TEXT_SIZE);
    for (std::size_t i = 0; i < view.own->size(); ++i) {
      const Remote& r = (*view.own)[i];
      ImGui::PushID(static_cast<int>(i));
      ImVec2 at = ImGui::GetCursorScreenPos();
      bool clicked = ::look::framed_button("##own:" + r.name, {WIDTH - 12, ROW_HEIGHT}).clicked;
      ImGui::PopID();
      ImDrawList* dl = ImGui::GetWindowDrawList();
      dl->AddText(f, TEXT_SIZE, {at.x + 10, at.y + 3}, p.text.to_im(), r.name.data(), r.name.data() + r.name.size());
      std::string when = short_time(r.changed);
      dl->AddText(f, TEXT_SIZE, {at.x + 10, at.y + 3 + TEXT_SIZE + 2}, p.muted.to_im(), when.data(),
                  when.data() + when.size());
      if (clicked) {
        // A row of the own list is the user's own file, whatever else the store sent with it.
        Remote own = r;
        own.owner.clear();
        own.right = konto::dateien::Right::Own;
        chosen = Choice{std::move(own)};
      }
    }
  });
  ImGui::Dummy({0, 4});
  label(konto_ui::teilen_text::t(lang, "Shared with me"), p.text, theme::Family::Semibold);
  if (view.shared_error) {
    label(i18n::words(*view.shared_error), ERROR_COLOUR);
  } else {
    scroll_area("orbela-shared", std::max<float>(40, static_cast<float>(view.shared.size()) * (40 + spacing)), [&] {
      if (auto i = konto_ui::teilen::geteilt_liste(p, lang, view.shared)) {
        const konto_ui::teilen::Geteilt& g = view.shared[*i];
        chosen = Choice{Remote{g.id, g.name, g.geaendert_am, g.version, g.besitzer,
                               g.bearbeiten ? konto::dateien::Right::Edit : konto::dateien::Right::View}};
      }
    });
  }
  ImGui::EndGroup();
  return chosen;
}

}  // namespace orbela
