#include "slidora/doc/select.h"

#include <algorithm>

namespace slidora::doc {

namespace {

bool in(const Selection& s, std::uint64_t id) { return std::find(s.begin(), s.end(), id) != s.end(); }

}  // namespace

std::vector<const slidora::model::Shape*> selected_shapes(const slidora::model::Slide& slide, const Selection& selection) {
  std::vector<const slidora::model::Shape*> out;
  for (const std::uint64_t id : selection) {
    const slidora::model::Shape* found = nullptr;
    for (const slidora::model::Shape& s : slide.shapes) slidora::model::find_shape(s, id, found);
    if (found != nullptr) out.push_back(found);
  }
  return out;
}

void renumber_shape(slidora::model::Shape& shape, std::uint64_t& next_id) {
  shape.id = ++next_id;
  if (slidora::model::Kind::Group* g = shape.group())
    for (slidora::model::Shape& m : g->members) renumber_shape(m, next_id);
}

std::optional<std::optional<slidora::model::Shadow>> first_shadow(const std::vector<slidora::model::Shape>& shapes) {
  for (const slidora::model::Shape& s : shapes) {
    if (const slidora::model::Kind::Group* g = s.group()) {
      if (auto inner = first_shadow(g->members)) return inner;
      continue;
    }
    return s.shadow;
  }
  return std::nullopt;
}

std::string soft_lines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\v') {
      out += '\n';
    } else if (text.substr(i, 3) == "\xE2\x80\xA8") {
      out += '\n';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> cell_texts(const std::vector<slidora::model::Cell>& cells) {
  std::vector<std::string> out;
  for (const slidora::model::Cell& c : cells) {
    if (c.row_span == 0 || c.col_span == 0) continue;
    std::string t = c.text.plain();
    std::replace(t.begin(), t.end(), '\n', ' ');
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<std::string> shape_texts(const slidora::model::Shape& shape) {
  std::vector<std::string> out;
  if (const auto* table = std::get_if<slidora::model::Kind::Table>(&shape.kind.v)) {
    for (const slidora::model::Row& row : table->rows) {
      std::string line;
      for (const std::string& cell : cell_texts(row.cells)) line += (line.empty() ? "" : "\t") + cell;
      out.push_back(std::move(line));
    }
    return out;
  }
  if (shape.text) {
    std::string t = soft_lines(shape.text->plain());
    if (t.find_first_not_of(" \t\n\r\f\v") != std::string::npos) out.push_back(std::move(t));
  }
  if (const slidora::model::Kind::Group* g = shape.group())
    for (const slidora::model::Shape& m : g->members)
      for (std::string& line : shape_texts(m)) out.push_back(std::move(line));
  return out;
}

void prune_selection(Selection& selection, const slidora::model::Slide& slide) {
  std::erase_if(selection, [&](std::uint64_t id) {
    const slidora::model::Shape* found = nullptr;
    for (const slidora::model::Shape& s : slide.shapes) slidora::model::find_shape(s, id, found);
    return found == nullptr;
  });
}

void remove_selected_anims(std::vector<slidora::model::Anim>& anims, const Selection& selection, slidora::model::AnimClass kind) {
  std::erase_if(anims, [&](const slidora::model::Anim& a) { return a.class_ == kind && in(selection, a.shape); });
}

}  // namespace slidora::doc
