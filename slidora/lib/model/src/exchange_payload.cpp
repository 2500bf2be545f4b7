// One copy of shapes as text: the plain text for the pasteboard, the media that go along, the
// payload; and the payload read back, within caps, since any program can put text on the
// pasteboard.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "slidora/model/exchange.h"
#include "slidora/model/json_records.h"
#include "plattform/base64.h"
#include "plattform/chars.h"

namespace slidora::model::exchange {

namespace {

bool blank(std::string_view text) { return plattform::trim(text, plattform::Space::unicode).empty(); }

// Vertical tabs and line separators end a line as a line feed does.
void unify_breaks(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\v') {
      out += '\n';
    } else if (text.compare(i, 3, "\xE2\x80\xA8") == 0) {
      out += '\n';
      i += 2;
    } else {
      out += text[i];
    }
  }
  text = std::move(out);
}

void pieces_of(const Shape& shape, std::vector<std::string>& out) {
  if (const auto* table = std::get_if<Table>(&shape.kind.v)) {
    for (const Row& row : table->rows) {
      std::string line;
      bool first = true;
      for (const Cell& cell : row.cells) {
        if (cell.row_span == 0 || cell.col_span == 0) continue;
        if (!first) line += '\t';
        first = false;
        std::string text = cell.text.plain();
        std::replace(text.begin(), text.end(), '\n', ' ');
        line += text;
      }
      out.push_back(std::move(line));
    }
    return;
  }
  if (shape.text) {
    std::string text = shape.text->plain();
    unify_breaks(text);
    if (!blank(text)) out.push_back(std::move(text));
  }
  if (const auto* group = shape.group())
    for (const Shape& member : group->members) pieces_of(member, out);
}

json::Value object_of(std::vector<json::Member> members) {
  json::Value v;
  v.kind = json::Value::Kind::Object;
  v.members = std::move(members);
  return v;
}

// At least as many values as the text would parse into (each but the first follows "[", "{"
// or ","), counted without building them; stops counting past `stop`.
std::size_t value_bound(std::string_view text, std::size_t stop) {
  std::size_t n = 1;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if ((c == ',' || c == '[' || c == '{') && ++n > stop) {
      return n;
    }
  }
  return n;
}

}  // namespace

// [SECTION] Copy

std::string clipboard_text(std::span<const Shape> shapes, const ShapeName& shape_name) {
  std::vector<std::string> pieces;
  for (const Shape& s : shapes) pieces_of(s, pieces);
  if (pieces.empty())
    for (const Shape& s : shapes) pieces.push_back(shape_name ? shape_name(s.name) : s.name);
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += '\n';
    out += pieces[i];
  }
  return out;
}

std::vector<MediaPair> travelling_media(std::span<const Shape> shapes, const Deck& deck) {
  std::vector<std::string> texts;
  texts.reserve(shapes.size());
  for (const Shape& s : shapes) {
    std::string text;
    json::serialize(text, s);
    texts.push_back(std::move(text));
  }
  std::vector<MediaPair> out;
  for (const auto& entry : deck.media) {
    const std::string& name = entry.first;
    const bool used = std::any_of(texts.begin(), texts.end(),
                                  [&](const std::string& t) { return t.find(name) != std::string::npos; });
    if (used) out.emplace_back(name, entry.second ? plattform::base64::encode(*entry.second) : std::string());
  }
  return out;
}

std::string payload(std::span<const Shape> shapes, const std::vector<MediaPair>& media) {
  std::vector<json::Member> members;
  members.push_back({"media", json_value(media)});
  members.push_back({"shapes", json_value(std::vector<Shape>(shapes.begin(), shapes.end()))});
  return render(object_of(std::move(members)));
}

std::vector<Shape> selected_shapes(const Slide& slide, std::span<const std::uint64_t> selection) {
  std::vector<Shape> out;
  for (const std::uint64_t id : selection) {
    const Shape* found = nullptr;
    for (const Shape& s : slide.shapes) find_shape(s, id, found);
    if (found) out.push_back(*found);
  }
  return out;
}

std::optional<Copy> copy(const Deck& deck, const Slide& slide, std::span<const std::uint64_t> selection,
                         const ShapeName& shape_name) {
  const std::vector<Shape> shapes = selected_shapes(slide, selection);
  if (shapes.empty()) return std::nullopt;
  const std::vector<MediaPair> media = travelling_media(shapes, deck);
  return Copy{clipboard_text(shapes, shape_name), payload(shapes, media)};
}

// [SECTION] Paste

plattform::Result<json::Value> parse_bounded(std::string_view text, std::size_t max_values) {
  if (value_bound(text, max_values) > max_values)
    return plattform::fail_keyed(plattform::ErrorKind::TooLarge, "more than {} values in one JSON text",
                                 {std::to_string(max_values)});
  return json::parse(text);
}

std::optional<Pasted> read_payload(std::string_view text) {
  if (text.size() > MAX_PAYLOAD) return std::nullopt;
  auto value = parse_bounded(text);
  if (!value) return std::nullopt;
  Pasted out;
  if (value->kind != json::Value::Kind::Object) return out;
  for (json::Member& m : value->members) {
    if (m.key == "shapes") {
      if (auto shapes = from_json_value<std::vector<Shape>>(std::move(m.value))) out.shapes = std::move(*shapes);
    } else if (m.key == "media") {
      if (auto media = from_json_value<std::vector<MediaPair>>(std::move(m.value))) out.media = std::move(*media);
    }
  }
  return out;
}

}  // namespace slidora::model::exchange
