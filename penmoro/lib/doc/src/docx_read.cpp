// Reading a Word package: the archive into memory, the relationships, the auxiliary parts
// and the main document part, in the order the later steps rely on.
#include <algorithm>
#include <cstring>

#include "chars.h"
#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_read.h"
#include "penmoro/doc/docx_messages.h"
#include "plattform/utf8.h"
#include "plattform/zip/archive.h"

namespace penmoro::doc::docx {

namespace {

tl::unexpected<plattform::Error> refuse(plattform::ErrorKind kind, Msg msg, std::vector<std::string> args = {}) {
  return tl::unexpected(failure(kind, msg, std::move(args)));
}

// What a file that is no package is: a compound file holds an encrypted package or a
// document of the older Word format.
tl::unexpected<plattform::Error> not_a_package(std::string_view bytes) {
  constexpr std::string_view compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (!bytes.starts_with(compound)) return refuse(plattform::ErrorKind::Invalid, Msg::NotDocx);
  constexpr std::string_view encrypted("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
  if (bytes.find(encrypted) != std::string_view::npos) return refuse(plattform::ErrorKind::Password, Msg::Password);
  return refuse(plattform::ErrorKind::OldFormat, Msg::OldFormat);
}

std::string ascii_lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// The segments of "dir/target" with "." and ".." resolved; ".." above the root is ignored.
std::string join(std::string_view dir, std::string_view target) {
  std::vector<std::string_view> segs;
  auto push = [&](std::string_view path) {
    std::size_t i = 0;
    while (i <= path.size()) {
      const std::size_t j = std::min(path.find('/', i), path.size());
      const std::string_view piece = path.substr(i, j - i);
      if (piece == "..") {
        if (!segs.empty()) segs.pop_back();
      } else if (!piece.empty() && piece != ".") {
        segs.push_back(piece);
      }
      i = j + 1;
    }
  };
  push(dir);
  push(target);
  std::string out;
  for (std::string_view s : segs) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

// Word's own auxiliary parts that hold nothing the model keeps: stylesWithEffects.xml
// alone is larger than the rest of an empty document. They wait with the media.
bool read_when_asked(std::string_view lower) {
  constexpr std::string_view names[] = {"word/styleswitheffects.xml", "word/websettings.xml", "word/fonttable.xml",
                                        "word/settings.xml"};
  return std::ranges::find(names, lower) != std::end(names);
}

}  // namespace

const std::string* Reader::part(const std::string& name) const {
  auto it = parts.find(name);
  if (it != parts.end()) return &it->second;
  auto entry = later.find(name);
  if (entry == later.end() || !package) return nullptr;
  if (auto size = package->declared_size(entry->second); !size || *size > kPictureLimit) return nullptr;
  auto data = package->read(entry->second, kPictureLimit);
  if (!data) return nullptr;
  // An XML part outside the word folder (a main part elsewhere) is kept like those read up front.
  const bool xml = name.ends_with(".xml") || name.ends_with(".rels");
  if (xml && !budget.bytes(data->size())) return nullptr;
  return &parts.emplace(name, std::move(*data)).first->second;
}

namespace {

// An upper bound of what parsing keeps per element, per attribute and per text node: the
// figures of libxml2's own tree, which the reader's compact tree stays well below.
constexpr std::uint64_t kXmlElementCost = 128;
constexpr std::uint64_t kXmlAttributeCost = 240;
constexpr std::uint64_t kXmlTextCost = 144;

// The nodes parsing an XML text makes: elements (end tags make none), attributes and
// the text between tags. Attribute values are not skipped, so a '=' or a '>' in one counts
// as more; the count errs on the high side.
struct XmlNodes {
  std::uint64_t elements = 0, attributes = 0, texts = 0;
};

XmlNodes count_xml_nodes(std::string_view text) {
  // Jumps over text to the next tag with memchr, then reads the tag byte by byte: the count
  // runs before every large part is read, and a memchr call per tag made it a tenth of
  // reading a long document.
  XmlNodes n;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const auto* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
    if (lt == nullptr) lt = end;
    if (lt > p) ++n.texts;
    if (lt == end) break;
    if (lt + 1 < end && lt[1] != '/' && lt[1] != '?' && lt[1] != '!') ++n.elements;
    // The tag runs to its '>', or to a '<' that starts another; each '=' in it an attribute.
    const char* stop = lt + 1;
    for (; stop < end; ++stop) {
      const char c = *stop;
      if (c == '>' || c == '<') break;
      n.attributes += c == '=';
    }
    p = (stop < end && *stop == '>') ? stop + 1 : stop;
  }
  return n;
}

}  // namespace

bool Reader::charge_xml(std::string_view text) const {
  const XmlNodes n = count_xml_nodes(text);
  return budget.elements(n.elements) &&
         budget.bytes(3 * std::uint64_t{text.size()} + n.elements * kXmlElementCost +
                      n.attributes * kXmlAttributeCost + n.texts * kXmlTextCost);
}

bool Reader::take_picture(std::uint64_t bytes) {
  if (bytes > kPackageLimit - picture_bytes) return false;
  picture_bytes += bytes;
  return true;
}

bool Reader::charge_paras(const std::vector<Para>& out, std::size_t from) const {
  for (std::size_t i = from; i < out.size(); ++i) {
    const Para& p = out[i];
    std::uint64_t bytes = kParaCost;
    std::uint64_t elements = 1;
    if (!p.tabs.empty()) bytes += kListCost + p.tabs.size() * sizeof(TabStop);
    if (!p.runs.compact()) {
      bytes += kListCost;
      elements += p.runs.size();
      for (const Run& run : p.runs) bytes += sizeof(Run) + (run.text.size() > 15 ? run.text.size() + 16 : 0);
    }
    if (!budget.elements(elements) || !budget.bytes(bytes)) return false;
  }
  return true;
}

std::string rels_part_of(std::string_view part) {
  const auto slash = part.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(part) + ".rels";
  return std::string(part.substr(0, slash)) + "/_rels/" + std::string(part.substr(slash + 1)) + ".rels";
}

plattform::Result<Xml> parse_part(std::string_view text) {
  if (plattform::valid_utf8(text)) return Xml::parse(text);
  return Xml::parse(plattform::repair_utf8(text));
}

plattform::Result<Xml> parse_part(std::string_view text, const XmlStream& stream) {
  if (plattform::valid_utf8(text)) return Xml::parse(text, stream);
  return Xml::parse(plattform::repair_utf8(text), stream);
}

namespace {

// Each relationship of a part as (id, type, target); targets are relative to the folder of
// the part ("word" for word/_rels/document.xml.rels), or absolute in the package.
template <class Each>
void each_rel(const Reader& r, const std::string& rels_part, Each&& each) {
  const std::string* text = r.part(rels_part);
  if (!text) return;
  auto xml = parse_part(*text);
  if (!xml) return;
  const auto folder_end = rels_part.rfind("_rels/");
  const std::string folder = folder_end == std::string::npos ? std::string() : rels_part.substr(0, folder_end);
  for (Node* rel = first_el(xml->root()); rel; rel = next_el(rel)) {
    auto target = attr(rel, "Target");
    if (!target) continue;
    std::string resolved;
    if (attr(rel, "TargetMode") == "External") resolved = *target;
    else if (!target->empty() && target->front() == '/') resolved = join("", *target);
    else resolved = join(folder, *target);
    each(attr(rel, "Id"), attr(rel, "Type").value_or(""), std::move(resolved));
  }
}

}  // namespace

std::unordered_map<std::string, std::string> read_rels(const Reader& r, const std::string& rels_part) {
  std::unordered_map<std::string, std::string> out;
  each_rel(r, rels_part, [&](const std::optional<std::string>& id, const std::string&, std::string target) {
    if (id) out[*id] = std::move(target);
  });
  return out;
}

namespace {

void read_core(Reader& r) {
  const std::string* core = r.part("docProps/core.xml");
  if (!core) return;
  auto xml = parse_part(*core);
  if (!xml) return;
  Node* root = xml->root();
  auto text_in = [&](std::string_view local) {
    Node* n = is(root, local) ? root : find(root, local);
    return plattform::repair_utf8(plattform::trim(first_text(n)));
  };
  r.doc.title = text_in("title");
  r.doc.author = text_in("creator");
}

}  // namespace

namespace {

// Tables without usable column widths share the text width, known once the body's section
// properties, which end the body, are read.
void even_widths(Reader& r) {
  const float text = r.doc.page_width - r.doc.margins[3] - r.doc.margins[1];
  for (const auto& [index, columns] : r.even_tables)
    r.doc.tables[index].widths.assign(columns, text / static_cast<float>(columns));
}

// The body's tables were numbered as it streamed by, before the header's and footer's; they
// get the numbers they have when header and footer are read first, as ever.
void header_tables_first(Doc& d, std::uint32_t body_tables, std::size_t body_records, std::uint32_t others) {
  if (body_tables == 0 || others == 0) return;
  auto renumber = [&](std::uint32_t id) { return id <= body_tables ? id + others : id - body_tables; };
  for (Table& t : d.tables) t.id = renumber(t.id);
  for (auto* list : {&d.body, &d.header, &d.footer})
    for (Para& p : *list)
      if (p.cell) p.cell->table = renumber(p.cell->table);
  std::rotate(d.tables.begin(), d.tables.begin() + static_cast<std::ptrdiff_t>(body_records), d.tables.end());
}

// The element after n and all it holds, in document order below root.
Node* past(const Node* n, const Node* root) {
  for (; n && n != root; n = parent(n))
    if (Node* next = next_el(n)) return next;
  return nullptr;
}

// Whether the content types give the part another program's type: the main part of a
// workbook or a presentation renamed .docx is named by the same package relationship.
// types is the lower-cased [Content_Types].xml; a part without an override is Word's.
bool typed_for_another_program(std::string_view types, std::string_view part) {
  const std::string name = ascii_lower("/" + std::string(part));
  for (const char quote : {'"', '\''}) {
    const std::string key = std::string("partname=") + quote + name + quote;
    const std::size_t at = types.find(key);
    if (at == std::string_view::npos) continue;
    const std::size_t open = types.rfind('<', at);
    const std::size_t close = types.find('>', at);
    if (open == std::string_view::npos || close == std::string_view::npos) return false;
    const std::string_view element = types.substr(open, close - open);
    const std::size_t type = element.find("contenttype=");
    if (type == std::string_view::npos) return false;
    // Word's own types: the open ones and the macro-enabled "vnd.ms-word" ones.
    return element.find("wordprocessingml", type) == std::string_view::npos &&
           element.find("ms-word", type) == std::string_view::npos;
  }
  return false;
}

plattform::Result<Doc> read_package(std::string_view bytes) {
  auto zip = plattform::zip::Reader::open(bytes, plattform::zip::Limits{kPackageLimit});
  if (!zip && zip.error().kind == plattform::ErrorKind::Damaged && zip.error().args.size() == 1)
    return refuse(plattform::ErrorKind::Damaged, Msg::Twice, zip.error().args);
  if (!zip) return not_a_package(bytes);

  Reader r;
  std::string content_types;
  const auto& names = zip->names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string_view nm = names[i];
    while (!nm.empty() && nm.front() == '/') nm.remove_prefix(1);
    const bool types = nm == "[Content_Types].xml";
    const bool kept = nm.starts_with("word/") || nm.starts_with("docProps/") || nm == "_rels/.rels";
    // A name stored twice would let one reader see one part and another reader the other.
    if (r.parts.count(std::string(nm)) || r.later.count(std::string(nm)) || (types && !content_types.empty()))
      return refuse(plattform::ErrorKind::Damaged, Msg::Twice, {std::string(nm)});
    const std::string lower = ascii_lower(std::string(nm));
    // Parts elsewhere are read only when a relationship leads to them.
    if (!types && (!kept || (!lower.ends_with(".xml") && !lower.ends_with(".rels")) || read_when_asked(lower))) {
      // The name and the map's node for it: a package of millions of entries is too large.
      if (!r.budget.bytes(nm.size() + 64)) return tl::unexpected(r.budget.error());
      r.later.emplace(std::string(nm), i);
      continue;
    }
    auto data = zip->read(i, kEntryLimit);
    // The archive's own words are English and technical; the user reads which part failed.
    if (!data && data.error().kind == plattform::ErrorKind::TooLarge)
      return refuse(plattform::ErrorKind::TooLarge, Msg::PartTooLarge, {std::string(nm)});
    if (!data) return refuse(data.error().kind, Msg::Unreadable, {std::string(nm)});
    if (!r.budget.bytes(data->size())) return tl::unexpected(r.budget.error());
    if (types) content_types = ascii_lower(plattform::repair_utf8(*data));
    else r.parts[std::string(nm)] = std::move(*data);
  }
  r.package = &*zip;

  if (r.later.count("word/vbaProject.bin") || content_types.find("macroenabled") != std::string::npos)
    r.lost[Lost::Macros] = 1;
  if (content_types.find("template.main+xml") != std::string::npos) r.lost[Lost::Template] = 1;

  // The main part is the one the package relationship names; most packages call it
  // word/document.xml.
  std::string main_name = "word/document.xml";
  if (const std::string* pkg = r.part("_rels/.rels"))
    if (auto xml = parse_part(*pkg))
      for (Node* rel = first_el(xml->root()); rel; rel = next_el(rel)) {
        auto target = attr(rel, "Target");
        if (!target || !attr(rel, "Type").value_or("").ends_with("/officeDocument")) continue;
        const std::string named = join("", *target);
        if (r.part(named) && !typed_for_another_program(content_types, named)) main_name = named;
        break;
      }
  const std::string* main = r.part(main_name);
  if (!main) return refuse(plattform::ErrorKind::Invalid, Msg::NoMain);
  // Repaired only when it needs to be: the main part is most of the package.
  std::string repaired;
  std::string_view main_text = *main;
  if (!plattform::valid_utf8(main_text)) main_text = repaired = plattform::repair_utf8(main_text);

  r.rels = read_rels(r, rels_part_of(main_name));
  // The theme, numbering and styles the main part names, else where Word puts them.
  auto related = [&](std::string_view type, const char* usual) -> const std::string* {
    std::string named;
    each_rel(r, rels_part_of(main_name), [&](const std::optional<std::string>&, const std::string& t, std::string target) {
      if (named.empty() && t.ends_with(type)) named = std::move(target);
    });
    const std::string* found = named.empty() ? nullptr : r.part(named);
    return found ? found : r.part(usual);
  };
  if (const std::string* t = related("/theme", "word/theme/theme1.xml")) {
    if (auto xml = parse_part(*t)) {
      r.minor_font = theme_font(xml->root(), "minorFont");
      r.major_font = theme_font(xml->root(), "majorFont");
    }
  }
  // The numbering and the style sheet are charged like the body: a sheet of a million styles
  // is refused before it is parsed, as a body of a million paragraphs would be.
  if (const std::string* t = related("/numbering", "word/numbering.xml")) {
    if (!r.charge_xml(*t)) return tl::unexpected(r.budget.error());
    if (auto xml = parse_part(*t)) read_numbering(r, xml->root());
  }
  if (const std::string* t = related("/styles", "word/styles.xml")) {
    if (!r.charge_xml(*t)) return tl::unexpected(r.budget.error());
    read_style_sheet(r, *t);
  }
  read_core(r);

  if (!r.charge_xml(main_text)) return tl::unexpected(r.budget.error());
  // The body is read a block at a time as the parser finishes each, so that a long document
  // never stands as a whole tree; its section properties stay for the page setup.
  OpenFields fields;
  std::vector<Para> paras;
  const XmlStream stream{"body", [&](Node* body) {
                           if (!r.budget.over()) {
                             scan_unkept(r, body, false, fields);
                             read_blocks(r, body, std::nullopt, paras);
                           }
                           return is(first_el(body), "sectPr");
                         }};
  auto xml = Xml::parse(main_text, stream);
  if (!xml)
    // The parser's own words mean nothing to the user; the line may help.
    return xml.error().args.empty() ? refuse(plattform::ErrorKind::Invalid, Msg::Damaged)
                                    : refuse(plattform::ErrorKind::Invalid, Msg::DamagedAtLine, xml.error().args);
  std::string().swap(repaired);  // assigning an empty string would keep the buffer
  r.parts.erase(main_name);
  Node* root = xml->root();
  Node* body = is(root, "body") ? root : find(root, "body");
  if (!body) return refuse(plattform::ErrorKind::Invalid, Msg::NoBody);
  // Other programs read every body of a main part, one after the other, each on a new page;
  // the page is set up by the last that has section properties, as the end of the document.
  const Node* page_body = body;
  for (Node* n = past(body, root); n && !r.budget.over();) {
    if (!is(n, "body")) {
      n = next_in(n, root);
      continue;
    }
    scan_unkept(r, n, false, fields);
    const std::size_t first = paras.size();
    read_blocks(r, n, std::nullopt, paras);
    if (first < paras.size() && first > 0 && !paras[first].cell) paras[first].page_break_before = true;
    if (kid(n, "sectPr")) page_body = n;
    n = past(n, root);
  }

  const std::uint32_t body_tables = r.next_table - 1;
  const std::size_t body_table_records = r.doc.tables.size();
  read_page(r, root, page_body);
  if (r.budget.over()) return tl::unexpected(r.budget.error());
  r.doc.body = std::move(paras);
  r.parts.clear();
  even_widths(r);
  header_tables_first(r.doc, body_tables, body_table_records, r.next_table - 1 - body_tables);

  r.doc.tidy();
  if (!r.used_custom.empty()) r.lost[Lost::CustomStyles] = r.used_custom.size();
  std::array<bool, kStyleCount> used{};
  used[static_cast<std::size_t>(Style::Normal)] = true;
  for (const auto* list : {&r.doc.body, &r.doc.header, &r.doc.footer})
    for (const Para& p : *list) used[static_cast<std::size_t>(p.style)] = true;
  std::uint64_t unkept = 0;
  for (std::size_t k = 0; k < kStyleCount; ++k) unkept += used[k] && r.unkept_styles[k];
  unkept += r.unkept_tables_used.size() + r.used_stand_ins.size();
  if (unkept) r.lost[Lost::StyleFormatting] = unkept;
  r.doc.lost.clear();
  for (const auto& [kind, count] : r.lost)
    r.doc.lost.emplace_back(kind, static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX)));
  return std::move(r.doc);
}

}  // namespace

plattform::Result<Doc> read(std::string_view bytes) {
  return plattform::guarded_read([&] { return read_package(bytes); });
}

}  // namespace penmoro::doc::docx
