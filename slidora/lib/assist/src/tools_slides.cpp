// The tools that work on whole slides or the whole deck: slides, notes, design, transitions
// and backgrounds.
#include <algorithm>
#include <array>

#include "slidora/doc/slides.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"
#include "tools.h"

namespace slidora::ki::tools {

namespace {

// The layout a name asks for: the same name, else one containing it, else the second.
std::optional<std::uint64_t> choose_layout(const slidora::model::Deck& d, std::string_view asked) {
  if (d.layouts.empty()) return std::nullopt;
  for (const slidora::model::Layout& l : d.layouts)
    if (same_ascii(l.name, asked)) return l.id;
  if (!asked.empty()) {
    const std::string needle = lower(asked);
    for (const slidora::model::Layout& l : d.layouts)
      if (lower(l.name).find(needle) != std::string::npos) return l.id;
  }
  return d.layouts.size() >= 2 ? d.layouts[1].id : d.layouts[0].id;
}

bool is_kind(const slidora::model::Shape& s, std::initializer_list<slidora::model::PhKind> kinds) {
  return s.placeholder && std::ranges::find(kinds, s.placeholder->kind) != kinds.end();
}

slidora::model::Shape* first_of(slidora::model::Slide& s, std::initializer_list<slidora::model::PhKind> kinds) {
  for (slidora::model::Shape& sh : s.shapes)
    if (is_kind(sh, kinds)) return &sh;
  return nullptr;
}

// "body" as lines: the strings of an array, or a text split at line feeds.
std::optional<std::vector<std::string>> body_lines(const Json& args) {
  const Json* v = arg(args, "body");
  if (v == nullptr) return std::nullopt;
  std::vector<std::string> lines;
  if (v->is_array()) {
    for (const Json& e : *v)
      if (e.is_string()) lines.push_back(e.get<std::string>());
  } else if (v->is_string()) {
    std::string_view rest = v->get_ref<const std::string&>();
    for (;;) {
      const std::size_t nl = rest.find('\n');
      lines.emplace_back(rest.substr(0, nl));
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
    }
  } else {
    return std::nullopt;
  }
  return lines;
}

// "slide" 0 for every slide, else the one slide named.
plattform::Result<std::vector<std::size_t>> chosen_slides(const Json& args, std::size_t count) {
  const Json* v = arg(args, "slide");
  if (v != nullptr && v->is_number_integer() && v->get<std::int64_t>() == 0) {
    std::vector<std::size_t> all(count);
    for (std::size_t i = 0; i < count; ++i) all[i] = i;
    return all;
  }
  auto one = folie_arg(args, count);
  if (!one) return tl::unexpected(one.error());
  return std::vector<std::size_t>{*one};
}

struct TransitionWord {
  std::string_view word;
  slidora::model::TransitionKind kind;
};

constexpr std::array<TransitionWord, 21> TRANSITIONS = {{
    {"none", slidora::model::TransitionKind::None},         {"fade", slidora::model::TransitionKind::Fade},
    {"push", slidora::model::TransitionKind::Push},         {"wipe", slidora::model::TransitionKind::Wipe},
    {"cover", slidora::model::TransitionKind::Cover},       {"reveal", slidora::model::TransitionKind::Reveal},
    {"split", slidora::model::TransitionKind::Split},       {"zoom", slidora::model::TransitionKind::Zoom},
    {"dissolve", slidora::model::TransitionKind::Dissolve}, {"flip", slidora::model::TransitionKind::Flip},
    {"cut", slidora::model::TransitionKind::Cut},           {"flash", slidora::model::TransitionKind::Flash},
    {"randombars", slidora::model::TransitionKind::RandomBars}, {"blinds", slidora::model::TransitionKind::Blinds},
    {"checker", slidora::model::TransitionKind::Checker},   {"comb", slidora::model::TransitionKind::Comb},
    {"circle", slidora::model::TransitionKind::Circle},     {"diamond", slidora::model::TransitionKind::Diamond},
    {"doors", slidora::model::TransitionKind::Doors},       {"window", slidora::model::TransitionKind::Window},
    {"gallery", slidora::model::TransitionKind::Gallery},
}};

}  // namespace

Outcome add_slide(Window& w, const Json& args) {
  slidora::model::Deck& d = w.doc.deck;
  const std::optional<std::uint64_t> layout = choose_layout(d, text_arg(args, "layout").value_or(""));
  if (!layout) return failed("keine Layouts");
  const std::size_t count = d.slides.size();
  std::size_t at = std::min(w.current + 1, count);
  if (auto n = whole_arg(args, "at")) at = std::min<std::uint64_t>(*n == 0 ? 0 : *n - 1, count);
  const std::optional<std::string> title = text_arg(args, "title");
  const std::optional<std::string> notes = text_arg(args, "notes");
  const std::optional<std::vector<std::string>> body = body_lines(args);
  if (body && body->size() > MAX_LINES) return failed(fill("body: höchstens {} Zeilen", {num(MAX_LINES)}));

  edit_step(w);
  const std::size_t index = slidora::model::templates::add_slide(d, *layout, at);
  slidora::model::Slide& s = d.slides[index];
  if (title) {
    slidora::model::Shape* t = first_of(s, {slidora::model::PhKind::Title, slidora::model::PhKind::CenterTitle});
    if (t != nullptr && t->text) text_setzen(*t->text, *title);
  }
  if (body) {
    slidora::model::Shape* b = first_of(s, {slidora::model::PhKind::Body, slidora::model::PhKind::Other});
    if (b == nullptr) b = first_of(s, {slidora::model::PhKind::Subtitle});
    if (b != nullptr && b->text) {
      std::string joined;
      for (std::size_t i = 0; i < body->size(); ++i) joined += (i > 0 ? "\n" : "") + (*body)[i];
      text_setzen(*b->text, joined);
    }
  }
  if (notes) s.notes = *notes;
  w.current = index;
  w.selection.clear();
  return fill("Folie {} angelegt.", {num(index + 1)});
}

Outcome delete_slide(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  if (w.doc.deck.slides.size() == 1) return failed("Die letzte Folie bleibt.");
  w.doc.typing.reset();
  slidora::doc::delete_slide(w.doc, *index);  // one undo step; sections follow the slides
  w.current = std::min(w.current, w.doc.deck.slides.size() - 1);
  return fill("Folie {} gelöscht.", {num(*index + 1)});
}

Outcome move_slide(Window& w, const Json& args) {
  const std::size_t count = w.doc.deck.slides.size();
  auto index = folie_arg(args, count);
  if (!index) return tl::unexpected(index.error());
  const std::optional<std::uint64_t> to = whole_arg(args, "to");
  if (!to) return failed("to fehlt");
  const std::size_t target = static_cast<std::size_t>(std::clamp<std::uint64_t>(*to, 1, count)) - 1;
  w.doc.typing.reset();
  // A slide that stays where it is still takes its step: every changing call is one.
  if (!slidora::doc::move_slide(w.doc, *index, target)) edit_step(w);
  w.current = target;
  return fill("Folie {} steht jetzt an Stelle {}.", {num(*index + 1), num(target + 1)});
}

Outcome go_to_slide(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  w.current = *index;
  w.selection.clear();
  w.edit.reset();
  return fill("Folie {} ist jetzt zu sehen.", {num(*index + 1)});
}

Outcome set_notes(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  std::string text = text_arg(args, "text").value_or("");
  edit_step(w);
  w.doc.deck.slides[*index].notes = std::move(text);
  return std::string("Notizen gesetzt.");
}

Outcome set_design(Window& w, const Json& args) {
  const std::string name = text_arg(args, "name").value_or("");
  const slidora::model::templates::Design* found = nullptr;
  for (const slidora::model::templates::Design& d : slidora::model::templates::designs())
    if (same_ascii(d.name, name)) {
      found = &d;
      break;
    }
  if (found == nullptr) return failed(fill("Design „{}“ gibt es nicht", {name}));
  edit_step(w);
  slidora::model::templates::apply_design(w.doc.deck, found->name);
  w.drop_pictures = true;
  return fill("Design {} angewendet.", {found->name});
}

Outcome set_transition(Window& w, const Json& args) {
  const std::string word = text_arg(args, "type").value_or("fade");
  slidora::model::TransitionKind kind = slidora::model::TransitionKind::Fade;
  for (const TransitionWord& t : TRANSITIONS)
    if (t.word == word) kind = t.kind;
  auto slides = chosen_slides(args, w.doc.deck.slides.size());
  if (!slides) return tl::unexpected(slides.error());
  const std::optional<float> duration = zahl_arg(args, "duration");
  edit_step(w);
  for (std::size_t i : *slides) {
    slidora::model::Transition& t = w.doc.deck.slides[i].transition;
    t.kind = kind;
    if (duration) t.duration = std::clamp(*duration, 0.1f, 10.0f);
  }
  return std::string("Übergang gesetzt.");
}

Outcome set_background(Window& w, const Json& args) {
  const Json* value = arg(args, "color");
  const std::optional<slidora::model::Color> colour = value != nullptr ? farbe(*value) : std::nullopt;
  if (!colour) return failed("Farbe nicht erkannt");
  auto slides = chosen_slides(args, w.doc.deck.slides.size());
  if (!slides) return tl::unexpected(slides.error());
  edit_step(w);
  for (std::size_t i : *slides) w.doc.deck.slides[i].background = slidora::model::Fill{slidora::model::Fill::Solid{*colour}};
  return std::string("Hintergrund gesetzt.");
}

}  // namespace slidora::ki::tools
