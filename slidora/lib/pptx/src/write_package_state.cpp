// The package being collected: parts with their content types, relationships, media parts
// and the built-in poster still.
#include <algorithm>
#include <cstring>

#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::write {

namespace {

constexpr std::string_view REL_PREFIX = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

std::string_view mime_of(std::string_view ext) {
  static constexpr std::pair<std::string_view, std::string_view> table[] = {
      {"png", "image/png"},        {"jpg", "image/jpeg"},       {"jpe", "image/jpeg"},
      {"jpeg", "image/jpeg"},      {"gif", "image/gif"},        {"bmp", "image/bmp"},
      {"tif", "image/tiff"},       {"tiff", "image/tiff"},      {"svg", "image/svg+xml"},
      {"emf", "image/x-emf"},      {"wmf", "image/x-wmf"},      {"webp", "image/webp"},
      {"mp4", "video/mp4"},        {"m4v", "video/mp4"},        {"mov", "video/quicktime"},
      {"wmv", "video/x-ms-wmv"},   {"avi", "video/x-msvideo"},  {"mpg", "video/mpeg"},
      {"mpeg", "video/mpeg"},      {"webm", "video/webm"},      {"mp3", "audio/mpeg"},
      {"m4a", "audio/mp4"},        {"wav", "audio/wav"},        {"wma", "audio/x-ms-wma"},
      {"ogg", "audio/ogg"},
  };
  for (const auto& [e, m] : table)
    if (e == ext) return m;
  return {};
}

// A 1 × 1 RGB picture of the colour 30 30 38, checksums included.
constexpr std::string_view POSTER_PNG(
    "\x89PNG\r\n\x1A\n"
    "\x00\x00\x00\x0DIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xDE"
    "\x00\x00\x00\x0CIDAT\x78\x9C\x63\x30\x30\xB0\x00\x00\x01\x2C\x00\x99\x0A\x96\xE2\xEB"
    "\x00\x00\x00\x00IEND\xAE\x42\x60\x82",
    69);

}  // namespace

std::string add_rel(RelList& rels, std::string_view type, std::string_view target, bool external) {
  std::string full = type.starts_with("http") ? std::string(type) : std::string(REL_PREFIX) + std::string(type);
  for (std::size_t k = 0; k < rels.size(); ++k)
    if (rels[k].type == full && rels[k].target == target && rels[k].external == external)
      return "rId" + std::to_string(k + 1);
  rels.push_back(Rel{std::move(full), std::string(target), external});
  return "rId" + std::to_string(rels.size());
}

std::string add_rel(PartCtx& ctx, std::string_view type, std::string_view target, bool external) {
  return add_rel(ctx.rels, type, target, external);
}

std::string link_rel(PartCtx& ctx, std::string_view target) {
  std::string t;
  t.reserve(target.size());
  for (char c : target) {
    if (c == ' ')
      t += "%20";
    else
      t += c;
  }
  return add_rel(ctx, "hyperlink", t, true);
}

std::string write_rels_part(const RelList& rels) {
  std::string out(XML_DECL);
  out += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t k = 0; k < rels.size(); ++k) {
    out += "<Relationship Id=\"rId" + std::to_string(k + 1) + "\" Type=\"";
    out += rels[k].type;
    out += "\" Target=\"";
    append_escaped(out, rels[k].target);
    out += '"';
    if (rels[k].external) out += " TargetMode=\"External\"";
    out += "/>";
  }
  out += "</Relationships>";
  return out;
}

void add_part(Package& pkg, std::string name, std::string type, std::string bytes) {
  pkg.overrides.emplace_back("/" + name, std::move(type));
  pkg.files.emplace_back(std::move(name), std::move(bytes));
}

std::string media_file_name(std::string_view media) {
  std::string out;
  for (std::size_t i = 0; i < media.size();) {
    const auto c = static_cast<unsigned char>(media[i]);
    // One "_" per character: skip the continuation bytes of a multi-byte one.
    std::size_t n = 1;
    if (c >= 0xC0) {
      while (i + n < media.size() && (static_cast<unsigned char>(media[i + n]) & 0xC0) == 0x80) ++n;
    }
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_';
    out += keep ? static_cast<char>(c) : '_';
    i += n;
  }
  return out;
}

std::optional<std::string> media_part(Package& pkg, const slidora::model::Deck& deck, std::string_view media,
                                      std::string_view mime) {
  const std::string key(media);
  if (auto it = pkg.media_parts.find(key); it != pkg.media_parts.end()) return it->second;
  const auto item = deck.media.find(key);
  if (item == deck.media.end()) return std::nullopt;
  std::string file = media_file_name(media);
  if (file.find('.') == std::string::npos || file.ends_with('.')) file += ".bin";
  // Parts under ppt/media/ are only media and the poster, all listed in the two sets.
  auto taken = [&](const std::string& name) {
    ++pkg.media_name_checks;
    return pkg.media_folded.contains(folded(name));
  };
  while (taken("ppt/media/" + file)) file.insert(file.begin(), 'x');
  std::string ext = file.substr(file.rfind('.') + 1);
  for (char& c : ext) c = ascii_lower(c);
  std::string type(mime_of(ext));
  if (type.empty()) type = mime.empty() ? "application/octet-stream" : std::string(mime);
  pkg.defaults.emplace(ext, type);
  std::string part = "ppt/media/" + file;
  pkg.files.emplace_back(part, std::string());
  if (item->second) pkg.media_bytes.emplace(part, item->second);
  pkg.media_names.insert(part);
  pkg.media_folded.insert(folded(part));
  pkg.media_parts.emplace(key, part);
  return part;
}

std::optional<std::string> image_rel(PartCtx& ctx, std::string_view media) {
  auto part = media_part(ctx.package, ctx.deck, media);
  if (!part) return std::nullopt;
  return add_rel(ctx, "image", "../media/" + part->substr(std::strlen("ppt/media/")));
}

std::string_view poster_png() { return POSTER_PNG; }

void ensure_poster(Package& pkg) {
  const std::string part = "ppt/media/poster.png";
  if (pkg.media_names.contains(part)) return;
  pkg.files.emplace_back(part, std::string(poster_png()));
  pkg.media_names.insert(part);
  pkg.media_folded.insert(part);
  pkg.defaults["png"] = "image/png";
}

}  // namespace slidora::pptx::write
