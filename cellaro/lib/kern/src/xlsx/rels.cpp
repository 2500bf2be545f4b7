// Relationship parts: names, target resolution, reading and writing.
#include "cellaro/kern/xlsx/rels.h"

#include "cellaro/kern/xlsx/esc.h"
#include "cellaro/kern/xlsx/tree.h"

namespace cellaro::kern::xlsx {

namespace {
constexpr std::string_view kStandard =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
}

std::string rels_part(std::string_view source) {
  auto slash = source.rfind('/');
  if (slash != std::string_view::npos && slash > 0)
    return std::string(source.substr(0, slash)) + "/_rels/" +
           std::string(source.substr(slash + 1)) + ".rels";
  if (!source.empty() && source[0] == '/') source.remove_prefix(1);
  return "_rels/" + std::string(source) + ".rels";
}

std::string_view dir_of(std::string_view part) {
  auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash);
}

std::string join(std::string_view base, std::string_view target) {
  std::vector<std::string_view> segs;
  auto split_into = [&](std::string_view s, bool dots) {
    while (true) {
      auto slash = s.find('/');
      std::string_view piece = s.substr(0, slash);
      if (piece.empty() || (dots && piece == ".")) {
        // skipped
      } else if (dots && piece == "..") {
        if (!segs.empty()) segs.pop_back();
      } else {
        segs.push_back(piece);
      }
      if (slash == std::string_view::npos) break;
      s.remove_prefix(slash + 1);
    }
  };
  if (target.empty() || target[0] != '/') split_into(base, false);
  split_into(target, true);
  std::string out;
  for (std::string_view s : segs) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

Res<std::vector<Rel>> parse_rels(std::string_view xml, std::string_view base) {
  auto root = tree(xml);
  if (!root) return fail(std::move(root.error()));
  std::vector<Rel> out;
  for (const El& k : root->kids) {
    if (k.name != "Relationship") continue;
    Rel r;
    r.id = std::string(k.attr("Id").value_or(""));
    r.kind = std::string(k.attr("Type").value_or(""));
    std::string_view target = k.attr("Target").value_or("");
    if (k.attr("TargetMode") == std::optional<std::string_view>("External"))
      r.target = std::string(target);
    else
      r.target = join(base, target);
    out.push_back(std::move(r));
  }
  return out;
}

const Rel* by_suffix(const std::vector<Rel>& rels, std::string_view suffix) {
  for (const Rel& r : rels)
    if (r.kind.ends_with(suffix)) return &r;
  return nullptr;
}

const Rel* by_id(const std::vector<Rel>& rels, std::string_view id) {
  for (const Rel& r : rels)
    if (r.id == id) return &r;
  return nullptr;
}

const Rel* by_type(const std::vector<Rel>& rels, std::string_view kind) {
  for (const Rel& r : rels)
    if (r.kind == kind) return &r;
  return nullptr;
}

std::string Rels::add(std::string_view type, std::string target) {
  std::string kind = type.find(':') != std::string_view::npos
                         ? std::string(type)
                         : std::string(kStandard) + "/" + std::string(type);
  entries_.push_back(Entry{std::move(kind), std::move(target), false});
  return "rId" + std::to_string(entries_.size());
}

std::string Rels::add_external(std::string_view type, std::string target) {
  std::string id = add(type, std::move(target));
  entries_.back().external = true;
  return id;
}

std::string Rels::xml() const {
  std::string out =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    out += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + e.kind +
           "\" Target=\"" + esc(e.target) + "\"";
    if (e.external) out += " TargetMode=\"External\"";
    out += "/>";
  }
  out += "</Relationships>";
  return out;
}

}  // namespace cellaro::kern::xlsx
