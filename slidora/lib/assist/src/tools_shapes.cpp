// The tools that work on single shapes: text, text boxes, preset shapes, their frame and
// colours, text formatting, deleting and animating.
#include <algorithm>
#include <array>
#include <cmath>

#include "slidora/model/design.h"
#include "slidora/model/layout.h"
#include "tools.h"

namespace slidora::ki::tools {

namespace {

float font_size(float points) { return std::clamp(points, MIN_FONT_SIZE, MAX_FONT_SIZE); }

struct EffectWord {
  std::string_view word;
  slidora::model::Effect effect;
};

constexpr std::array<EffectWord, 12> EFFECTS = {{
    {"appear", slidora::model::Effect::Appear}, {"fade", slidora::model::Effect::Fade},     {"fly", slidora::model::Effect::Fly},
    {"float", slidora::model::Effect::Float},   {"wipe", slidora::model::Effect::Wipe},     {"zoom", slidora::model::Effect::Zoom},
    {"grow", slidora::model::Effect::Grow},     {"spin", slidora::model::Effect::Spin},     {"pulse", slidora::model::Effect::Pulse},
    {"bounce", slidora::model::Effect::Bounce}, {"split", slidora::model::Effect::Split},   {"teeter", slidora::model::Effect::Teeter},
}};

}  // namespace

Outcome set_text(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  const std::optional<std::string> text = text_arg(args, "text");
  if (!text) return failed("text fehlt");
  std::optional<std::uint64_t> id = whole_arg(args, "shape");
  if (!id) {
    id = platzhalter(w.doc.deck.slides[*index], text_arg(args, "placeholder").value_or("body"));
    if (!id) return failed("Diese Folie hat keinen solchen Platzhalter.");
  }
  w.edit.reset();
  edit_step(w);
  slidora::model::Shape* s = slidora::model::find_shape_mut(w.doc.deck.slides[*index].shapes, *id);
  if (s == nullptr) return failed("Form nicht gefunden");
  if (!s->text) s->text = slidora::model::TextBody::plain_text("", slidora::model::templates::body_style(slot_colour(slidora::model::Slot::Dk1), 18));
  text_setzen(*s->text, *text);
  return std::string("Text gesetzt.");
}

Outcome add_text_box(Window& w, const Json& args) {
  slidora::model::Deck& d = w.doc.deck;
  auto index = folie_arg(args, d.slides.size());
  if (!index) return tl::unexpected(index.error());
  const std::string text = text_arg(args, "text").value_or("");
  const slidora::model::Rect frame{zahl_arg(args, "x").value_or(0.1f * d.width), zahl_arg(args, "y").value_or(0.4f * d.height),
                          zahl_arg(args, "w").value_or(0.5f * d.width), 40};
  const std::optional<float> size = zahl_arg(args, "size");
  edit_step(w);
  slidora::model::Shape box = slidora::model::templates::text_box(d, frame, text);
  if (size && box.text)
    for (slidora::model::Para& p : box.text->paras) {
      for (slidora::model::Run& r : p.runs) r.style.change([&](slidora::model::RunStyle& st) { st.size = font_size(*size); });
      p.end.change([&](slidora::model::RunStyle& st) { st.size = font_size(*size); });
    }
  const std::uint64_t id = box.id;
  d.slides[*index].shapes.push_back(std::move(box));
  return fill("Textfeld {} angelegt.", {num(id)});
}

Outcome add_shape(Window& w, const Json& args) {
  slidora::model::Deck& d = w.doc.deck;
  auto index = folie_arg(args, d.slides.size());
  if (!index) return tl::unexpected(index.error());
  const std::string preset = text_arg(args, "shape").value_or("rect");
  const bool line = ist_linie(preset);
  const slidora::model::Rect frame{zahl_arg(args, "x").value_or(d.width / 2 - 80), zahl_arg(args, "y").value_or(d.height / 2 - 60),
                          zahl_arg(args, "w").value_or(160), zahl_arg(args, "h").value_or(line ? 0.0f : 120.0f)};
  const std::optional<std::string> text = text_arg(args, "text");
  const Json* value = arg(args, "color");
  const std::optional<slidora::model::Color> colour = value != nullptr ? farbe(*value) : std::nullopt;
  edit_step(w);
  slidora::model::Shape s = slidora::model::templates::new_shape(d, frame, preset);
  if (text && s.text) text_setzen(*s.text, *text);
  if (colour) {
    if (line) s.line.color = *colour;
    else s.fill = slidora::model::Fill{slidora::model::Fill::Solid{*colour}};
  }
  const std::uint64_t id = s.id;
  d.slides[*index].shapes.push_back(std::move(s));
  return fill("Form {} angelegt.", {num(id)});
}

Outcome update_shape(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  auto id = form_arg(args);
  if (!id) return tl::unexpected(id.error());
  edit_step(w);
  slidora::model::Shape* s = slidora::model::find_shape_mut(w.doc.deck.slides[*index].shapes, *id);
  if (s == nullptr) return failed("Form nicht gefunden");
  slidora::model::Rect frame = s->frame;
  frame.x = zahl_arg(args, "x").value_or(frame.x);
  frame.y = zahl_arg(args, "y").value_or(frame.y);
  frame.w = zahl_arg(args, "w").value_or(frame.w);
  frame.h = zahl_arg(args, "h").value_or(frame.h);
  s->set_frame(frame);
  if (auto r = zahl_arg(args, "rotation")) {
    float turned = std::fmod(*r, 360.0f);
    if (turned < 0) turned += 360;
    s->rot = turned;
  }
  if (const Json* v = arg(args, "fill"))
    if (auto c = farbe(*v)) s->fill = slidora::model::Fill{slidora::model::Fill::Solid{*c}};
  if (const Json* v = arg(args, "line"))
    if (auto c = farbe(*v)) {
      s->line.color = *c;
      s->line.width = std::max(s->line.width, 1.0f);
    }
  if (auto o = zahl_arg(args, "opacity")) s->opacity = std::clamp(*o, 0.0f, 1.0f);
  return std::string("Form geändert.");
}

Outcome format_text(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  auto id = form_arg(args);
  if (!id) return tl::unexpected(id.error());
  slidora::model::RunStyle overlay;
  overlay.font = text_arg(args, "font");
  if (auto size = zahl_arg(args, "size")) overlay.size = font_size(*size);
  overlay.bold = bool_arg(args, "bold");
  overlay.italic = bool_arg(args, "italic");
  overlay.underline = bool_arg(args, "underline");
  if (const Json* v = arg(args, "color")) overlay.color = farbe(*v);
  std::optional<slidora::model::Align> align;
  if (auto a = text_arg(args, "align")) {
    if (*a == "left") align = slidora::model::Align::Left;
    else if (*a == "center") align = slidora::model::Align::Center;
    else if (*a == "right") align = slidora::model::Align::Right;
    else if (*a == "justify") align = slidora::model::Align::Justify;
  }
  edit_step(w);
  slidora::model::Shape* s = slidora::model::find_shape_mut(w.doc.deck.slides[*index].shapes, *id);
  if (s == nullptr) return failed("Form nicht gefunden");
  if (!s->text) return failed("Die Form hat keinen Text.");
  for (slidora::model::Para& p : s->text->paras) {
    for (slidora::model::Run& r : p.runs) r.style = slidora::model::RunStyle::over(overlay, r.style);
    p.end = slidora::model::RunStyle::over(overlay, p.end);
    if (align) p.set_align(*align);
  }
  return std::string("Text formatiert.");
}

Outcome delete_shape(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  auto id = form_arg(args);
  if (!id) return tl::unexpected(id.error());
  const std::size_t before = w.doc.deck.slides[*index].shapes.size();
  edit_step(w);
  slidora::model::Slide& s = w.doc.deck.slides[*index];
  std::erase_if(s.shapes, [&](const slidora::model::Shape& sh) { return sh.id == *id; });
  std::erase_if(s.anims, [&](const slidora::model::Anim& a) { return a.shape == *id; });
  std::erase(w.selection, *id);
  if (s.shapes.size() == before) return failed("Form nicht gefunden");
  return std::string("Form gelöscht.");
}

Outcome add_animation(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  auto id = form_arg(args);
  if (!id) return tl::unexpected(id.error());
  if (w.doc.deck.slides[*index].shape(*id) == nullptr) return failed("Form nicht gefunden");
  const std::string word = text_arg(args, "effect").value_or("");
  slidora::model::Effect effect = slidora::model::Effect::Fade;
  for (const EffectWord& e : EFFECTS)
    if (e.word == word) effect = e.effect;
  const std::string cls = text_arg(args, "class").value_or("");
  slidora::model::AnimClass class_ = slidora::model::AnimClass::Entrance;
  if (cls == "emphasis") class_ = slidora::model::AnimClass::Emphasis;
  else if (cls == "exit") class_ = slidora::model::AnimClass::Exit;
  else if (effect == slidora::model::Effect::Grow || effect == slidora::model::Effect::Spin || effect == slidora::model::Effect::Pulse ||
           effect == slidora::model::Effect::Teeter)
    class_ = slidora::model::AnimClass::Emphasis;
  const std::string start = text_arg(args, "start").value_or("");
  const slidora::model::Start when = start == "with"    ? slidora::model::Start::WithPrevious
                            : start == "after" ? slidora::model::Start::AfterPrevious
                                               : slidora::model::Start::OnClick;
  const std::string direction = text_arg(args, "direction").value_or("");
  const slidora::model::Dir dir = direction == "left"    ? slidora::model::Dir::Left
                         : direction == "right" ? slidora::model::Dir::Right
                         : direction == "up"    ? slidora::model::Dir::Up
                                                : slidora::model::Dir::Down;
  edit_step(w);
  w.doc.deck.slides[*index].anims.push_back(slidora::model::Anim{*id, class_, effect, dir, when, 0.6f, 0});
  return std::string("Animation hinzugefügt.");
}

}  // namespace slidora::ki::tools
