// The show's picture: slides through the slide painter with their effect state, transition
// layers clipped to the slide, ink, laser, the rehearsal box, the control bar, the end screen.
#include "show/screen.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "slidora/i18n/i18n.h"
#include "slidora/ui/painter.h"
#include "slidora/ui/show_anim.h"
#include "slidora/ui/transition.h"

namespace slidora::show {

namespace gui = plattform::gui;

namespace {

// Clip to `r` within what is already clipped.
struct Clip {
  ImDrawList* list;
  Clip(gui::Painter& p, const gui::Rect& r) : list(p.list()) { list->PushClipRect({r.min.x, r.min.y}, {r.max.x, r.max.y}, true); }
  ~Clip() { list->PopClipRect(); }
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
};

gui::Vec2 text_size(std::string_view text, float size) {
  const ImVec2 s = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
  return {s.x, s.y};
}

void centred_text(gui::Painter& p, const gui::Rect& r, std::string_view text, float size, gui::Color c) {
  const gui::Vec2 s = text_size(text, size);
  p.text({(r.min.x + r.max.x - s.x) / 2, (r.min.y + r.max.y - s.y) / 2}, c, text, size);
}

void transition_picture(gui::Painter& p, const Screen& s, const gui::Rect& r, float scale, float e) {
  const slidora::model::Slide& entered = s.deck.slides[s.show.slide];
  const Running& run = *s.show.transition;
  const std::size_t old_steps = timeline(s.deck.slides[run.from]).steps;
  const Picture pic = picture(entered.transition, r, scale, e);
  for (const Layer& l : pic.layers) {
    std::optional<Clip> clip;
    if (l.clip) clip.emplace(p, *l.clip);
    if (l.old) paint_slide(p, s.kit, s.deck, run.from, l.origin, l.scale, old_steps - 1, l.opacity, BUILT);
    else paint_slide(p, s.kit, s.deck, s.show.slide, l.origin, l.scale, 0, l.opacity, BEFORE);
  }
  if (pic.flash > 0) p.rect_filled(r, gui::Color::premultiplied(pic.flash, pic.flash, pic.flash, pic.flash));
}

void ink(gui::Painter& p, const Screen& s, const gui::Rect& r, float scale) {
  for (const Ink& k : s.show.ink) {
    if (k.slide != s.show.slide || k.points.empty()) continue;
    gui::Polyline line;
    for (const auto& [x, y] : k.points) line.points.push_back({x * scale + r.min.x, y * scale + r.min.y});
    gui::Stroke stroke;
    stroke.width = k.highlighter ? scale * 14 : std::max(scale, 0.6f) * 2.6f;
    p.polyline(line, k.highlighter ? gui::Color::premultiplied(110, 99, 0, 110) : gui::Color::rgb(220, 30, 40), stroke);
  }
}

void bar(gui::Painter& p, const Screen& s) {
  const gui::Rect b = bar_rect(s.content);
  p.rect_filled(b, gui::Color::premultiplied(0, 0, 0, 110), 18);
  const gui::Color plain = gui::Color::rgb(225, 225, 225), active = gui::Color::rgb(217, 130, 43);
  auto centre = [&](int k) { return gui::Vec2{b.min.x + 19 + 38.0f * static_cast<float>(k), b.min.y + 18}; };
  // The arrows and the laser dot are painted: the interface font has no such glyphs.
  auto arrow = [&](int k, float dir) {
    const gui::Vec2 c = centre(k);
    p.list()->AddTriangleFilled({c.x - 5 * dir, c.y}, {c.x + 5 * dir, c.y - 6}, {c.x + 5 * dir, c.y + 6},
                                IM_COL32(plain.r, plain.g, plain.b, plain.a));
  };
  arrow(0, 1);
  arrow(1, -1);
  const gui::Vec2 pen = centre(2);
  const gui::Color pen_c = s.show.tool == Tool::Pen ? active : plain;
  p.line({pen.x - 6, pen.y + 6}, {pen.x + 5, pen.y - 5}, pen_c, 2.4f);
  p.circle_filled({pen.x - 6.5f, pen.y + 6.5f}, 1.6f, pen_c);
  const gui::Vec2 hl = centre(3);
  const gui::Color base = s.show.tool == Tool::Highlighter ? active : plain;
  const auto dim = [](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<float>(v) * 0.8f); };
  p.line({hl.x - 5, hl.y + 5}, {hl.x + 5, hl.y - 5}, gui::Color::premultiplied(dim(base.r), dim(base.g), dim(base.b), 204), 6.5f);
  p.circle_filled(centre(4), 6, s.show.tool == Tool::Laser ? active : plain);
}

}  // namespace

void take_input(gui::RawInput& raw, Input& in, bool& primary_down) {
  if (raw.pointer) in.pointer = raw.pointer;
  std::erase_if(raw.events, [&](const gui::Event& e) {
    switch (e.kind) {
      case gui::Event::Kind::key:
        if (e.pressed) in.keys.push_back({e.key, e.mods});
        return true;
      case gui::Event::Kind::text:
        return true;
      case gui::Event::Kind::pointer_moved:
        in.pointer = e.pos;
        return false;
      case gui::Event::Kind::pointer_button:
        in.pointer = e.pos;
        if (e.button == gui::PointerButton::primary) {
          if (e.pressed) in.pressed = true;
          else if (primary_down) in.click = true;
          primary_down = e.pressed;
        } else if (e.button == gui::PointerButton::secondary && !e.pressed) {
          in.secondary_click = true;
        }
        return true;
      default:
        return false;
    }
  });
  in.held = primary_down;
}

void paint_slide(gui::Painter& painter, canvas::Kit& kit, const slidora::model::Deck& deck, std::size_t index, gui::Vec2 origin,
                 float scale, std::size_t step, float opacity, float t) {
  if (index >= deck.slides.size()) return;
  const slidora::model::Slide& slide = deck.slides[index];
  slidora::paint::Paint p{painter, deck, kit.images, &canvas::font_library(), kit.atlas.get()};
  p.frame = kit.frame;
  p.slide_no = static_cast<unsigned>(index + 1);
  p.origin = origin;
  p.zoom = scale;
  p.opacity = opacity;
  p.lang = slidora::i18n::lang();
  p.translate = [](std::string_view german) { return slidora::i18n::stored(german); };
  slidora::paint::slide(p, slide, fx_of(deck, slide, step, t));
}

std::optional<double> draw(gui::Painter& p, const Screen& s) {
  std::optional<double> again;
  auto sooner = [&](double seconds) { again = again ? std::min(*again, seconds) : seconds; };
  const Show& show = s.show;
  p.rect_filled(s.content, gui::Color::rgb(0, 0, 0));
  float scale = 1;
  const gui::Rect r = slide_rect(s.deck, s.content, &scale);
  if (show.at_end) {
    centred_text(p, s.content, slidora::i18n::t("End of slide show. Click to exit."), 18, gui::Color::rgb(150, 150, 150));
  } else if (show.blank) {
    p.rect_filled(s.content, show.blank_white ? gui::Color::rgb(255, 255, 255) : gui::Color::rgb(0, 0, 0));
  } else if (show.slide < s.deck.slides.size()) {
    const Clip clip(p, r);
    const slidora::model::Slide& slide = s.deck.slides[show.slide];
    const float t = static_cast<float>(s.now - show.step_start);
    float e = 1;
    if (show.transition && show.transition->from < s.deck.slides.size())
      e = progress(slide.transition.duration, show.transition->t0, s.now);
    if (e < 1) {
      transition_picture(p, s, r, scale, eased(e));
      sooner(0);
    } else {
      paint_slide(p, s.kit, s.deck, show.slide, r.min, scale, show.step, 1, t);
      if (moving(show, s.deck, s.now)) sooner(0);
    }
  }
  if (show.times) {
    const gui::Rect box = gui::Rect::from_size({r.min.x + 16, r.min.y + 16}, {190, 34});
    p.rect_filled(box, gui::Color::premultiplied(0, 0, 0, 170), 8);
    const std::string text = slidora::i18n::fill(slidora::i18n::t("Rehearsal  {}  ·  {}"), {clock(s.now - show.slide_start), clock(s.now - show.show_start)});
    centred_text(p, box, text, 15, gui::Color::rgb(235, 235, 235));
    sooner(0.25);
  }
  ink(p, s, r, scale);
  if (show.tool == Tool::Laser && s.pointer) {
    p.circle_filled(*s.pointer, 14, gui::Color::premultiplied(40, 5, 5, 40));
    p.circle_filled(*s.pointer, 9, gui::Color::premultiplied(90, 11, 11, 90));
    p.circle_filled(*s.pointer, 5.5f, gui::Color::premultiplied(255, 30, 30, 255));
  }
  if (bar_visible(show, s.now)) {
    bar(p, s);
    sooner(0.5);
  }
  return again;
}

void presenter_body(gui::Painter& p, const Screen& s, gui::Rect area) {
  p.rect_filled(area, gui::Color::rgb(24, 24, 24));
  const gui::Rect in{{area.min.x + 20, area.min.y + 20}, {area.max.x - 20, area.max.y - 20}};
  const Clip clip(p, in);
  const slidora::model::Deck& deck = s.deck;
  const std::string header = slidora::i18n::fill(slidora::i18n::t("Slide {} of {}"), {s.show.slide + 1, deck.slides.size()});
  p.text(in.min, gui::Color::rgb(200, 200, 200), header, 15);
  const std::string time = clock(s.now - s.show.show_start);
  const gui::Vec2 ts = text_size(time, 22);
  p.text({in.max.x - ts.x, in.min.y}, gui::Color::rgb(217, 130, 43), time, 22);

  const float top = in.min.y + 22 + 10;
  const float A = in.width();
  const float L = 0.6f * A;
  const float aspect = deck.width > 0 ? deck.height / deck.width : 0.5625f;
  const std::size_t steps = s.show.slide < deck.slides.size() ? timeline(deck.slides[s.show.slide]).steps : 1;
  paint_slide(p, s.kit, deck, s.show.slide, {in.min.x, top}, L / std::max(1.0f, deck.width), std::min(s.show.step, steps - 1), 1, BUILT);

  const float x = in.min.x + L + 16, w = A - L - 24;
  p.text({x, top}, gui::Color::rgb(150, 150, 150), slidora::i18n::t("Next Slide"), 15);
  const gui::Rect next_box = gui::Rect::from_size({x, top + 22}, {w, w * aspect});
  if (const auto n = next_visible(deck, s.show.slide)) {
    paint_slide(p, s.kit, deck, *n, next_box.min, w / std::max(1.0f, deck.width), 0, 1, BEFORE);
  } else {
    p.rect_filled(next_box, gui::Color::rgb(40, 40, 40), 2);
    centred_text(p, next_box, slidora::i18n::t("End Show"), 14, gui::Color::rgb(140, 140, 140));
  }
  const float notes_top = next_box.max.y + 12;
  p.text({x, notes_top}, gui::Color::rgb(150, 150, 150), slidora::i18n::t("Notes"), 15);
  if (s.show.slide < deck.slides.size()) {
    const std::string& notes = deck.slides[s.show.slide].notes;
    ImGui::SetCursorScreenPos({x, notes_top + 22});
    ImGui::BeginChild("notes", {w, std::max(20.0f, in.max.y - notes_top - 22)}, false);
    ImGui::SetWindowFontScale(18.0f / ImGui::GetFont()->FontSize);
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(235, 235, 235, 255));
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(notes.c_str(), notes.c_str() + notes.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::EndChild();
  }
}

}  // namespace slidora::show
