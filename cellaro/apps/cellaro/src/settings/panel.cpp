// The settings window: three appearance cards with miniatures, the four interface languages
// as a segmented track, and a close button, laid out by fixed coordinates.
#include "settings/panel.h"

#include <imgui/imgui.h>

#include <cmath>
#include <string>

#include "dialogs/ui.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/window.h"
#include "i18n/i18n.h"

namespace settings {

namespace gui = plattform::gui;

namespace {

const gui::Vec2 SIZE{420, 276};

struct Colors {
  theme::Color band, page, lines;
};
constexpr Colors LIGHT_CARD{theme::rgb(246, 246, 247), theme::rgb(255, 255, 255), theme::rgb(223, 223, 227)};
constexpr Colors DARK_CARD{theme::rgb(44, 44, 46), theme::rgb(28, 28, 30), theme::rgb(62, 62, 66)};

void miniature(ImDrawList* list, gui::Rect r, const Colors& c) {
  list->AddRectFilled(r.min, r.max, c.page.to_im(), 7);
  list->AddRectFilled(r.min, {r.max.x, r.min.y + 14}, c.band.to_im(), 7, ImDrawFlags_RoundCornersTop);
  list->AddRectFilled({r.min.x + 12, r.min.y + 24}, {r.max.x - 12, r.min.y + 32},
                      theme::rgb(47, 122, 79).to_im(), 1);
  for (float y : {41.0f, 50.0f, 59.0f})
    list->AddLine({r.min.x + 12, r.min.y + y}, {r.max.x - 12, r.min.y + y}, c.lines.to_im(), 1);
}

// Cards in their order on screen: follow the system, light, dark.
constexpr Look CARDS[] = {Look::System, Look::Light, Look::Dark};
constexpr const char* CAPTIONS[] = {"Automatic", "Light", "Dark"};
// Their keys in the registry of drawn items.
constexpr const char* LOOK_KEYS[] = {"system", "light", "dark"};

void hand_on_hover(const ::look::Response& r) {
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
}

}  // namespace

void preview(gui::Painter& p, gui::Rect r, Look look) {
  ImDrawList* list = p.list();
  if (look != Look::System) {
    list->PushClipRect(r.min, r.max, true);
    miniature(list, r, look == Look::Dark ? DARK_CARD : LIGHT_CARD);
    list->PopClipRect();
    return;
  }
  float mid = (r.min.x + r.max.x) / 2;
  list->PushClipRect(r.min, {mid, r.max.y}, true);
  miniature(list, r, LIGHT_CARD);
  list->PopClipRect();
  list->PushClipRect({mid, r.min.y}, r.max, true);
  miniature(list, r, DARK_CARD);
  list->PopClipRect();
}

void choose_language(cellaro::kern::Lang lang, ApplyLang apply) {
  if (lang == plattform::interface_lang()) return;
  (void)write("sprache", std::string(lang_code(lang)));  // best effort, like every preference
  apply(lang);
}

void content(gui::Context& ctx, bool& open, Look& look, ApplyLang apply) {
  const look::Palette& p = ui::palette(look);
  ui::dress(p);
  if (look::begin_window_frame(ctx, open, "##settings", p.panel, {0, 0})) {
    ::look::ItemScope scope("settings");
    ImGuiViewport* vp = ImGui::GetMainViewport();
    gui::Painter painter(ImGui::GetWindowDrawList());
    const float L = vp->Pos.x, T = vp->Pos.y, R = vp->Pos.x + vp->Size.x, M = (L + R) / 2;
    auto heading = [&](std::string_view text, float centre_y) {
      gui::Vec2 s = ui::measure(text, theme::Family::Semibold, 12.5f);
      painter.text({L + 28, std::round(centre_y - s.y / 2)}, p.muted, text, 12.5f,
                   theme::font(theme::Family::Semibold, 12.5f));
    };
    {
      std::string_view t = i18n::t("Settings");
      gui::Vec2 s = ui::measure(t, theme::Family::Semibold, 13);
      painter.text({std::round(M - s.x / 2), std::round(T + 16 - s.y / 2)}, p.text, t, 13,
                   theme::font(theme::Family::Semibold, 13));
    }

    heading(i18n::t("Appearance"), T + 52);
    for (int i = 0; i < 3; ++i) {
      gui::Rect card{{M - 178 + 124.0f * i, T + 72}, {M - 178 + 124.0f * i + 108, T + 142}};
      bool current = look == CARDS[i];
      ImGui::SetCursorScreenPos(card.min);
      ImGui::PushID(i);
      const ::look::Response hit = ::look::hit_area(std::string("##look:") + LOOK_KEYS[i], card.size());
      if (hit.clicked) set(look, CARDS[i]);
      hand_on_hover(hit);
      ImGui::PopID();
      preview(painter, card, CARDS[i]);
      gui::Rect frame = card.expand(3);
      painter.list()->AddRect(frame.min, frame.max, (current ? p.accent : p.line).to_im(), 9, 0,
                              current ? 2.5f : 0.5f);
      std::string_view caption = i18n::t(CAPTIONS[i]);
      theme::Family family = current ? theme::Family::Semibold : theme::Family::Regular;
      gui::Vec2 s = ui::measure(caption, family, 12);
      painter.text({std::round((card.min.x + card.max.x) / 2 - s.x / 2), std::round(T + 160 - s.y / 2)},
                   current ? p.text : p.muted, caption, 12, theme::font(family, 12));
    }

    heading(i18n::t("Language"), T + 192);
    painter.rect_filled({{L + 28, T + 210}, {R - 28, T + 238}}, p.shade, 7);
    const float w = (R - L - 56) / 4;
    const plattform::Lang lang_now = plattform::interface_lang();
    for (int i = 0; i < 4; ++i) {
      gui::Rect seg{{L + 28 + i * w + 2, T + 212}, {L + 28 + (i + 1) * w - 2, T + 236}};
      const Language& lang = LANGUAGES[i];
      bool current = lang.lang == lang_now;
      ImGui::SetCursorScreenPos(seg.min);
      ImGui::PushID(10 + i);
      const ::look::Response hit = ::look::hit_area(std::string("##lang:") + std::string(lang_code(lang.lang)), seg.size());
      if (hit.clicked && !current) {
        choose_language(lang.lang, apply);
        for (gui::ViewportId v : ctx.viewports()) ctx.request_repaint(v);
      }
      hand_on_hover(hit);
      ImGui::PopID();
      if (current) {
        painter.rect_filled(seg, p.surface, 5);
        painter.rect_stroke(seg, p.line, 5, 0.5f);
      }
      theme::Family family = current ? theme::Family::Semibold : theme::Family::Regular;
      gui::Vec2 s = ui::measure(lang.name, family, 12);
      painter.text({std::round((seg.min.x + seg.max.x) / 2 - s.x / 2), std::round((seg.min.y + seg.max.y) / 2 - s.y / 2)},
                   current ? p.text : p.muted, lang.name, 12, theme::font(family, 12));
    }

    gui::Rect close{{R - 124, T + 6}, {R - 28, T + 28}};
    ImGui::SetCursorScreenPos(close.min);
    std::string close_label = std::string(i18n::t("Close")) + "##close";
    if (::look::framed_button(close_label, close.size()).clicked) open = false;

    // The window draws its own title: the band along the top moves it.
    ctx.set_hit_regions(ctx.current_viewport(),
                        {{{{L, T}, {R, T + 36}}, gui::HitKind::drag}, {close, gui::HitKind::normal}});
  }
  look::end_window_frame(ctx, open);
}

void show(gui::Context& ctx, bool& open, Look& look, ApplyLang apply) {
  if (!open) return;
  // The window keeps both; the child window is drawn in its own frames.
  bool* o = &open;
  Look* l = &look;
  ui::show_child(ctx, "settings", ui::fixed_window(std::string(i18n::t("Settings")), SIZE), 80,
                 [o, l, apply](gui::Context& c) { content(c, *o, *l, apply); });
}

}  // namespace settings
