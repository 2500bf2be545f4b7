// The scan for features of a Word document that the model does not keep: it reads nothing
// into the document and only counts, per kind, how often a feature occurs.
#include <cstring>

#include "chars.h"
#include "penmoro/doc/docx_read.h"

namespace penmoro::doc::docx {

namespace {

constexpr std::string_view kVml = "urn:schemas-microsoft-com:vml";

bool vml_shape_counted(const Node* el) {
  for (Node* d = next_in(el, el); d; d = next_in(d, el))
    if (is(d, "textpath") || is(d, "imagedata")) return false;
  return true;
}

bool whole_above_one(const std::optional<std::string>& v) {
  if (!v) return false;
  auto n = whole_number(*v);
  return n && *n > 1;
}

// Inline: the scan asks this some forty times of every element of the body.
[[gnu::always_inline]] inline bool named(std::string_view n, std::string_view local) noexcept {
  return n.size() == local.size() && std::memcmp(n.data(), local.data(), n.size()) == 0;
}

}  // namespace

std::string first_word(std::string_view text) {
  const std::u32string s = plattform::decode_utf8(text);
  std::size_t i = 0;
  while (i < s.size() && plattform::unicode_space(s[i])) ++i;
  std::size_t j = i;
  while (j < s.size() && !plattform::unicode_space(s[j])) ++j;
  std::u32string w = s.substr(i, j - i);
  for (char32_t& c : w) c = chars::to_upper(c);
  return plattform::encode_utf8(w);
}

bool field_kept(std::string_view instruction, const OpenFields& fields) {
  const std::string w = first_word(instruction);
  return w.empty() || w == "TOC" || w == "PAGE" || w == "NUMPAGES" || fields.tocs > 0;
}

namespace {

// The first word is all the scan asks of an instruction; a longer one is not kept whole.
constexpr std::size_t kInstructionKept = 256;

void field_begins(OpenFields& f) {
  if (f.instructions.size() >= static_cast<std::size_t>(kMaxDepth)) {
    ++f.beyond;
    return;
  }
  f.instructions.emplace_back();
  f.toc.push_back(false);
}

void instruction_read(OpenFields& f, std::string_view text) {
  if (f.beyond > 0 || f.instructions.empty()) return;
  std::string& instr = f.instructions.back();
  if (instr.size() >= kInstructionKept) return;
  instr.append(text.substr(0, kInstructionKept - instr.size()));
  const bool toc = first_word(instr) == "TOC";
  if (toc != f.toc.back()) {
    f.toc.back() = toc;
    toc ? ++f.tocs : --f.tocs;
  }
}

// Whether the field that ends is one the model keeps.
bool field_ends(OpenFields& f) {
  if (f.beyond > 0) {
    --f.beyond;
    return false;
  }
  const std::string instr = std::move(f.instructions.back());
  f.instructions.pop_back();
  if (f.toc.back()) --f.tocs;
  f.toc.pop_back();
  return field_kept(instr, f);
}

}  // namespace

void scan_unkept(Reader& r, const Node* el, bool in_cell, OpenFields& fields, int depth) {
  if (depth > kMaxDepth) return;
  for (Node* c = first_el(el); c; c = next_el(c)) {
    const std::string_view n = name(c);
    if (named(n, "footnoteReference") || named(n, "endnoteReference")) {
      r.note(Lost::Footnotes);
    } else if (named(n, "commentReference")) {
      r.note(Lost::Comments);
    } else if (named(n, "ins") || named(n, "del") || named(n, "moveFrom") || named(n, "moveTo") || named(n, "pPrChange") ||
               named(n, "rPrChange") || named(n, "trPrChange") || named(n, "tcPrChange") || named(n, "tblPrChange") ||
               named(n, "sectPrChange")) {
      r.note(Lost::TrackedChanges);
    } else if (named(n, "wsp")) {
      r.note(Lost::Shapes);
    } else if (named(n, "shape") || named(n, "rect") || named(n, "roundrect") || named(n, "oval") || named(n, "line") ||
               named(n, "polyline") || named(n, "curve") || named(n, "arc")) {
      if (ns_href(c) == kVml && vml_shape_counted(c)) r.note(Lost::Shapes);
    } else if (named(n, "chart")) {
      if (ns_href(c).ends_with("/chart")) r.note(Lost::Objects);
    } else if (named(n, "relIds") || named(n, "OLEObject") || named(n, "altChunk") || named(n, "contentPart")) {
      r.note(Lost::Objects);
    } else if (named(n, "oMath")) {
      r.note(Lost::Equations);
    } else if (named(n, "tbl")) {
      if (in_cell) r.note(Lost::NestedTables);
    } else if (named(n, "gridSpan")) {
      if (whole_above_one(attr(c, "val"))) r.note(Lost::MergedCells);
    } else if (named(n, "vMerge")) {
      if (attr(c, "val") == "restart") r.note(Lost::MergedCells);
    } else if (named(n, "sectPr")) {
      if (is(parent(c), "pPr")) r.note(Lost::Sections);
    } else if (named(n, "cols")) {
      if (whole_above_one(attr(c, "num"))) r.note(Lost::Sections);
    } else if (named(n, "titlePg")) {
      const auto v = attr(c, "val");
      if (!v || (*v != "0" && *v != "false")) r.note(Lost::Sections);
    } else if (named(n, "headerReference") || named(n, "footerReference")) {
      const auto t = attr(c, "type");
      if (t == "first" || t == "even") r.note(Lost::Sections);
    } else if (named(n, "fldSimple")) {
      if (!field_kept(attr(c, "instr").value_or(""), fields)) r.note(Lost::Fields);
    } else if (named(n, "fldChar")) {
      const auto t = attr(c, "fldCharType");
      if (t == "begin") {
        field_begins(fields);
      } else if (t == "end" && (fields.beyond > 0 || !fields.instructions.empty())) {
        if (!field_ends(fields)) r.note(Lost::Fields);
      }
    } else if (named(n, "instrText")) {
      instruction_read(fields, text_of(c));
    } else if (named(n, "sdt")) {
      Node* pr = kid(c, "sdtPr");
      if (!pr || !kid(pr, "docPartObj")) r.note(Lost::ContentControls);
    } else if (named(n, "Fallback")) {
      continue;
    }
    scan_unkept(r, c, in_cell || named(n, "tc"), fields, depth + 1);
  }
}

}  // namespace penmoro::doc::docx
