#include "slidora/assist/runner.h"

#include <algorithm>
#include <cmath>

#include "slidora/assist/summary.h"
#include "slidora/model/json.h"
#include "plattform/utf8.h"
#include "tools.h"

namespace slidora::ki {

namespace tools {

std::string num(std::uint64_t n) { return std::to_string(n); }

void edit_step(Window& w) {
  w.doc.typing.reset();
  w.doc.snapshot();
}

std::string lower(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = plattform::next_char(text, pos);
    if (c >= U'A' && c <= U'Z') c += 32;
    else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 32;
    plattform::append_utf8(out, c);
  }
  return out;
}

bool same_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (low(a[i]) != low(b[i])) return false;
  }
  return true;
}

std::string compact(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string cell_text(const Json& v) { return v.is_string() ? v.get<std::string>() : compact(v); }

}  // namespace tools

using tools::failed;

// [SECTION] Readers

const Json* arg(const Json& args, std::string_view key) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  return it == args.end() ? nullptr : &*it;
}

std::optional<std::uint64_t> tools::whole_arg(const Json& args, std::string_view key) {
  const Json* v = arg(args, key);
  if (v == nullptr) return std::nullopt;
  if (v->is_number_unsigned()) return v->get<std::uint64_t>();
  if (v->is_number_integer() && v->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(v->get<std::int64_t>());
  return std::nullopt;
}

namespace {

bool white(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string trimmed(std::string_view text) {
  std::u32string chars = plattform::decode_utf8(text);
  std::size_t a = 0, b = chars.size();
  while (a < b && white(chars[a])) ++a;
  while (b > a && white(chars[b - 1])) --b;
  return plattform::encode_utf8(std::u32string_view(chars).substr(a, b - a));
}

}  // namespace

plattform::Result<std::size_t> folie_arg(const Json& args, std::size_t slides) {
  const std::optional<std::uint64_t> n = tools::whole_arg(args, "slide");
  if (!n) return failed("slide fehlt");
  if (*n == 0 || *n > slides) return failed(tools::fill("Folie {} gibt es nicht (1 bis {})", {tools::num(*n), tools::num(slides)}));
  return static_cast<std::size_t>(*n - 1);
}

plattform::Result<std::uint64_t> form_arg(const Json& args) {
  const std::optional<std::uint64_t> n = tools::whole_arg(args, "shape");
  if (!n) return failed("shape (id) fehlt");
  return *n;
}

std::optional<float> zahl_arg(const Json& args, std::string_view key) {
  const Json* v = arg(args, key);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  const float f = slidora::model::json::narrow(v->get<double>());
  // Beyond the float range a value would carry infinities into frames and sizes.
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

std::optional<std::string> text_arg(const Json& args, std::string_view key) {
  const Json* v = arg(args, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<bool> bool_arg(const Json& args, std::string_view key) {
  const Json* v = arg(args, key);
  if (v == nullptr || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<slidora::model::Color> farbe(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string word = tools::lower(trimmed(value.get_ref<const std::string&>()));
  if (word == "text" || word == "dark1") return tools::slot_colour(slidora::model::Slot::Dk1);
  if (word == "light1" || word == "background") return tools::slot_colour(slidora::model::Slot::Lt1);
  if (word == "dark2") return tools::slot_colour(slidora::model::Slot::Dk2);
  if (word == "light2") return tools::slot_colour(slidora::model::Slot::Lt2);
  if (word.size() == 7 && word.starts_with("accent") && word[6] >= '1' && word[6] <= '6')
    return tools::slot_colour(static_cast<slidora::model::Slot>(static_cast<int>(slidora::model::Slot::Accent1) + (word[6] - '1')));
  if (word == "white" || word == "weiß") return slidora::model::Color::rgb(255, 255, 255);
  if (word == "black" || word == "schwarz") return slidora::model::Color::rgb(0, 0, 0);
  const std::string_view digits = word.starts_with('#') ? std::string_view(word).substr(1) : std::string_view(word);
  if (digits.size() != 6) return std::nullopt;
  return slidora::model::Color::hex(digits);
}

std::optional<std::uint64_t> platzhalter(const slidora::model::Slide& slide, std::string_view word) {
  for (const slidora::model::Shape& s : slide.shapes) {
    if (!s.placeholder) continue;
    const slidora::model::PhKind k = s.placeholder->kind;
    const bool hit = word == "title"      ? k == slidora::model::PhKind::Title || k == slidora::model::PhKind::CenterTitle
                     : word == "subtitle" ? k == slidora::model::PhKind::Subtitle
                                          : k == slidora::model::PhKind::Body || k == slidora::model::PhKind::Other;
    if (hit) return s.id;
  }
  return std::nullopt;
}

bool ist_linie(std::string_view preset) {
  return preset == "arc" || preset == "line" || preset == "bentConnector2" || preset == "bentConnector3" ||
         preset == "curvedConnector3" || preset == "straightConnector1";
}

void text_setzen(slidora::model::TextBody& body, std::string_view text) {
  slidora::model::RunStyle style;
  if (!body.paras.empty()) {
    const slidora::model::Para& first = body.paras.front();
    style = first.runs.empty() ? first.end : first.runs.front().style;
  }
  std::size_t count = body.paras.empty() ? 0 : body.paras.size() - 1;
  for (const slidora::model::Para& p : body.paras)
    for (const slidora::model::Run& r : p.runs) count += plattform::decode_utf8(r.text).size();
  body.replace(0, count, text, style);
}

Json folie_json(const slidora::model::Deck& deck, std::size_t index, bool detailed) {
  const slidora::model::Slide& s = deck.slides[index];
  std::string layout;
  for (const slidora::model::Layout& l : deck.layouts)
    if (l.id == s.layout) {
      layout = l.name;
      break;
    }
  Json shapes = Json::array();
  for (const slidora::model::Shape& sh : s.shapes) shapes.push_back(form_json(sh, detailed));
  return Json{{"slide", static_cast<std::uint64_t>(index + 1)},
              {"layout", std::move(layout)},
              {"title", s.title()},
              {"hidden", s.hidden},
              {"notes", s.notes},
              {"shapes", std::move(shapes)}};
}

// [SECTION] Reading tools and dispatch

namespace {

Json widened(float v) {
  if (!std::isfinite(v)) return nullptr;
  return static_cast<double>(v);
}

Outcome inspect_slide(Window& w, const Json& args) {
  auto index = folie_arg(args, w.doc.deck.slides.size());
  if (!index) return tl::unexpected(index.error());
  return tools::compact(folie_json(w.doc.deck, *index, true));
}

Outcome inspect_document(Window& w, const Json&) {
  const slidora::model::Deck& d = w.doc.deck;
  Json layouts = Json::array();
  for (const slidora::model::Layout& l : d.layouts) layouts.push_back(l.name);
  Json slides = Json::array();
  for (std::size_t i = 0; i < d.slides.size(); ++i) slides.push_back(folie_json(d, i, false));
  return tools::compact(Json{{"current", static_cast<std::uint64_t>(w.current + 1)},
                             {"design", d.theme.name},
                             {"height", widened(d.height)},
                             {"layouts", std::move(layouts)},
                             {"slides", std::move(slides)},
                             {"width", widened(d.width)}});
}

using Tool = Outcome (*)(Window&, const Json&);

struct Entry {
  std::string_view name;
  Tool run;
};

constexpr Entry TOOLS[] = {
    {"inspect_document", inspect_document},    {"inspect_slide", inspect_slide},
    {"add_slide", tools::add_slide},           {"delete_slide", tools::delete_slide},
    {"move_slide", tools::move_slide},         {"go_to_slide", tools::go_to_slide},
    {"set_notes", tools::set_notes},           {"set_design", tools::set_design},
    {"set_transition", tools::set_transition}, {"set_background", tools::set_background},
    {"set_text", tools::set_text},             {"add_text_box", tools::add_text_box},
    {"add_shape", tools::add_shape},           {"update_shape", tools::update_shape},
    {"format_text", tools::format_text},       {"delete_shape", tools::delete_shape},
    {"add_animation", tools::add_animation},   {"insert_table", tools::insert_table},
    {"insert_chart", tools::insert_chart},
};

}  // namespace

Outcome ausfuehren(Window& w, std::string_view name, const Json& args) {
  const Entry* found = nullptr;
  for (const Entry& e : TOOLS)
    if (e.name == name) found = &e;
  if (found == nullptr) return failed(tools::fill("Unbekanntes Werkzeug {}", {name}));
  if (tools::compact(args).size() > MAX_ARGS_BYTES) return failed("Die Angaben sind zu groß.");
  return found->run(w, args);
}

}  // namespace slidora::ki
