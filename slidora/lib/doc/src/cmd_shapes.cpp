// Restacking, grouping, ungrouping, deleting and duplicating the shapes of a slide.
#include "slidora/doc/cmd_shapes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <limits>
#include <set>
#include <string>

#include "plattform/base64.h"

namespace slidora::doc {

namespace {

bool picked(const std::vector<std::uint64_t>& ids, std::uint64_t id) { return std::ranges::find(ids, id) != ids.end(); }

slidora::model::Slide* slide_at(Doc& d, std::size_t slide) {
  return slide < d.deck.slides.size() ? &d.deck.slides[slide] : nullptr;
}

using Renames = std::map<std::string, std::string>;

void rename(std::string& name, const Renames& to) {
  if (const auto it = to.find(name); it != to.end()) name = it->second;
}

void rename(slidora::model::BoxedText& name, const Renames& to) {
  if (const auto it = to.find(name.str()); it != to.end()) name = it->second;
}

void rename(slidora::model::Fill& fill, const Renames& to) {
  if (auto* p = std::get_if<slidora::model::Fill::Picture>(&fill.v)) rename(p->media, to);
}

void rename(slidora::model::Shape& shape, const Renames& to) {
  rename(shape.fill, to);
  if (auto* p = std::get_if<slidora::model::Kind::Picture>(&shape.kind.v)) rename(p->media, to);
  if (auto* m = std::get_if<slidora::model::Kind::Media>(&shape.kind.v)) {
    rename(m->media, to);
    if (m->poster) rename(*m->poster, to);
  }
  if (auto* t = std::get_if<slidora::model::Table>(&shape.kind.v))
    for (auto& row : t->rows)
      for (auto& cell : row.cells) rename(cell.fill, to);
  if (auto* g = shape.group())
    for (auto& m : g->members) rename(m, to);
}

// The name with "-2", "-3", … before its extension, the first that `taken` does not hold.
std::string free_name(const std::string& name, const std::function<bool(const std::string&)>& taken) {
  const std::size_t dot = name.rfind('.');
  const bool has_ext = dot != std::string::npos && dot != 0;
  const std::string stem = has_ext ? name.substr(0, dot) : name;
  const std::string ext = has_ext ? name.substr(dot) : "";
  for (std::size_t n = 2;; ++n) {
    std::string candidate = stem + "-" + std::to_string(n) + ext;
    if (!taken(candidate)) return candidate;
  }
}

}  // namespace

std::vector<std::uint64_t> paste_shapes(Doc& d, std::size_t slide, const std::vector<slidora::model::exchange::MediaPair>& media,
                                        std::vector<slidora::model::Shape> shapes) {
  if (slide_at(d, slide) == nullptr) return {};
  d.typing.reset();
  d.snapshot();
  slidora::model::Deck& deck = d.deck;
  // A new name must not meet a stored one nor another pasted one.
  const auto taken = [&](const std::string& n) {
    return deck.media.contains(n) || std::ranges::any_of(media, [&](const auto& m) { return m.first == n; });
  };
  Renames renames;
  std::set<std::string> seen;  // a name listed twice counts once
  for (const auto& [name, text] : media) {
    if (!slidora::model::exchange::safe_media_name(name) || !seen.insert(name).second) continue;
    plattform::Result<std::string> bytes = plattform::base64::decode(text, {.max_bytes = slidora::model::exchange::MAX_MEDIA_BYTES});
    if (!bytes) continue;
    const auto held = deck.media.find(name);
    std::string stored = name;
    if (held != deck.media.end()) {
      if (held->second && *held->second == *bytes) continue;
      stored = free_name(name, taken);
      renames.emplace(name, stored);
    }
    deck.media.emplace(std::move(stored), std::make_shared<const std::string>(std::move(*bytes)));
  }
  std::vector<std::uint64_t> made;
  slidora::model::Slide& s = deck.slides[slide];
  for (auto& shape : shapes) {
    rename(shape, renames);
    renumber(deck, shape);
    slidora::model::offset_shape(shape, COPY_OFFSET, COPY_OFFSET);
    made.push_back(shape.id);
    s.shapes.push_back(std::move(shape));
  }
  return made;
}

void renumber(slidora::model::Deck& deck, slidora::model::Shape& shape) {
  shape.id = ++deck.next_id;
  if (auto* g = shape.group())
    for (auto& m : g->members) renumber(deck, m);
}

void reorder_shapes(Doc& d, std::size_t slide, Restack how, const std::vector<std::uint64_t>& ids) {
  if (slide_at(d, slide) == nullptr) return;
  d.typing.reset();
  d.snapshot();
  auto& shapes = d.deck.slides[slide].shapes;
  const auto sel = [&](const slidora::model::Shape& s) { return picked(ids, s.id); };
  switch (how) {
    case Restack::Front:
      std::stable_partition(shapes.begin(), shapes.end(), [&](const slidora::model::Shape& s) { return !sel(s); });
      break;
    case Restack::Back:
      std::stable_partition(shapes.begin(), shapes.end(), sel);
      break;
    case Restack::Forward:
      for (std::size_t i = shapes.size(); i-- > 1;)
        if (sel(shapes[i - 1]) && !sel(shapes[i])) std::swap(shapes[i - 1], shapes[i]);
      break;
    case Restack::Backward:
      for (std::size_t i = 1; i < shapes.size(); ++i)
        if (sel(shapes[i]) && !sel(shapes[i - 1])) std::swap(shapes[i - 1], shapes[i]);
      break;
  }
}

std::optional<std::uint64_t> group_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
  slidora::model::Slide* s = slide_at(d, slide);
  if (s == nullptr) return std::nullopt;
  const auto first = std::ranges::find_if(s->shapes, [&](const slidora::model::Shape& sh) { return picked(ids, sh.id); });
  if (first == s->shapes.end()) return std::nullopt;
  const auto place = static_cast<std::size_t>(first - s->shapes.begin());
  d.typing.reset();
  d.snapshot();
  s = &d.deck.slides[slide];
  std::vector<slidora::model::Shape> members, rest;
  for (auto& sh : s->shapes) (picked(ids, sh.id) ? members : rest).push_back(std::move(sh));
  float left = std::numeric_limits<float>::max(), top = left;
  float right = std::numeric_limits<float>::lowest(), bottom = right;
  for (const auto& m : members) {
    left = std::min(left, m.frame.x);
    top = std::min(top, m.frame.y);
    right = std::max(right, m.frame.x + m.frame.w);
    bottom = std::max(bottom, m.frame.y + m.frame.h);
  }
  const std::uint64_t id = ++d.deck.next_id;
  slidora::model::Shape g;
  g.id = id;
  g.name = "Gruppe " + std::to_string(id);
  g.frame = {left, top, right - left, bottom - top};
  g.kind.v = slidora::model::Kind::Group{std::move(members)};
  rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(place), std::move(g));
  s->shapes = std::move(rest);
  return id;
}

std::vector<std::uint64_t> ungroup_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
  if (slide_at(d, slide) == nullptr) return {};
  // Without a selected group there is nothing to take apart, and no step to undo.
  const auto& top = d.deck.slides[slide].shapes;
  if (std::none_of(top.begin(), top.end(), [&](const slidora::model::Shape& sh) { return sh.group() != nullptr && picked(ids, sh.id); }))
    return {};
  d.typing.reset();
  d.snapshot();
  slidora::model::Slide& s = d.deck.slides[slide];
  std::vector<std::uint64_t> freed, gone;
  std::vector<slidora::model::Shape> out;
  for (auto& sh : s.shapes) {
    if (sh.group() == nullptr || !picked(ids, sh.id)) {
      out.push_back(std::move(sh));
      continue;
    }
    gone.push_back(sh.id);
    for (auto& m : sh.placed_members()) {
      freed.push_back(m.id);
      out.push_back(std::move(m));
    }
  }
  s.shapes = std::move(out);
  // An animation of a group that is no more would name nothing on the slide.
  std::erase_if(s.anims, [&](const slidora::model::Anim& a) { return picked(gone, a.shape); });
  return freed;
}

void delete_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
  if (slide_at(d, slide) == nullptr) return;
  // Nothing that would go takes no undo step.
  const auto& shapes = d.deck.slides[slide].shapes;
  if (std::none_of(shapes.begin(), shapes.end(), [&](const slidora::model::Shape& sh) { return !sh.locked && picked(ids, sh.id); }))
    return;
  d.typing.reset();
  d.snapshot();
  slidora::model::Slide& s = d.deck.slides[slide];
  std::vector<std::uint64_t> removed;
  std::erase_if(s.shapes, [&](const slidora::model::Shape& sh) {
    if (sh.locked || !picked(ids, sh.id)) return false;
    removed.push_back(sh.id);
    return true;
  });
  std::erase_if(s.anims, [&](const slidora::model::Anim& a) { return picked(removed, a.shape); });
}

std::vector<std::uint64_t> duplicate_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
  if (slide_at(d, slide) == nullptr) return {};
  const bool any = std::any_of(ids.begin(), ids.end(), [&](std::uint64_t id) {
    const slidora::model::Shape* found = nullptr;
    for (const auto& sh : d.deck.slides[slide].shapes) slidora::model::find_shape(sh, id, found);
    return found != nullptr;
  });
  if (!any) return {};
  d.typing.reset();
  d.snapshot();
  slidora::model::Slide& s = d.deck.slides[slide];
  std::vector<slidora::model::Shape> copies;
  std::vector<std::uint64_t> made;
  for (const std::uint64_t id : ids) {
    const slidora::model::Shape* found = nullptr;
    for (const auto& sh : s.shapes) slidora::model::find_shape(sh, id, found);
    if (found == nullptr) continue;
    slidora::model::Shape copy = *found;
    renumber(d.deck, copy);
    slidora::model::offset_shape(copy, COPY_OFFSET, COPY_OFFSET);
    made.push_back(copy.id);
    copies.push_back(std::move(copy));
  }
  for (auto& c : copies) s.shapes.push_back(std::move(c));
  return made;
}

}  // namespace slidora::doc
