// Differential fuzzing of the strict tokenizer against expat. For every input that expat
// accepts as well-formed (without a document type declaration, whose entities we never
// expand), ours must accept it too and give the same elements, attributes and character
// data. Inputs expat refuses may go either way: ours accepts a few things on purpose (more
// than one top-level element, "--" in comments, any non-ASCII name character). Both
// profiles must never crash or loop. Reading the strict profile as it comes, in pieces,
// must give the events of reading the input whole.
#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "plattform/xml/reader.h"

namespace {

// One canonical stream: S name, A name=value (sorted as written), T text (merged), E name.
struct Expat {
  std::string out, text;
  bool doctype = false;
  void flush() {
    if (!text.empty()) out += "T" + text + "\n";
    text.clear();
  }
};

void XMLCALL on_start(void* u, const XML_Char* name, const XML_Char** atts) {
  auto* e = static_cast<Expat*>(u);
  e->flush();
  e->out += std::string("S") + name + "\n";
  for (int i = 0; atts[i]; i += 2) e->out += std::string("A") + atts[i] + "=" + atts[i + 1] + "\n";
}
void XMLCALL on_end(void* u, const XML_Char* name) {
  auto* e = static_cast<Expat*>(u);
  e->flush();
  e->out += std::string("E") + name + "\n";
}
void XMLCALL on_text(void* u, const XML_Char* s, int len) {
  static_cast<Expat*>(u)->text.append(s, static_cast<std::size_t>(len));
}
void XMLCALL on_doctype(void* u, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  static_cast<Expat*>(u)->doctype = true;
}

bool expat_events(std::string_view in, Expat& e) {
  XML_Parser p = XML_ParserCreate("UTF-8");
  XML_SetUserData(p, &e);
  XML_SetElementHandler(p, on_start, on_end);
  XML_SetCharacterDataHandler(p, on_text);
  XML_SetStartDoctypeDeclHandler(p, on_doctype);
  bool ok = XML_Parse(p, in.data(), static_cast<int>(in.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(p);
  e.flush();
  return ok;
}

bool our_events(plattform::xml::Reader& r, std::string& out, bool& top_level_text) {
  std::string text;
  std::size_t depth = 0;
  auto flush = [&] {
    if (!text.empty()) out += "T" + text + "\n";
    text.clear();
  };
  for (;;) {
    const auto& e = r.next();
    using plattform::xml::Kind;
    switch (e.kind) {
      case Kind::Start:
        flush();
        ++depth;
        out += "S" + std::string(e.name) + "\n";
        for (const auto& a : e.attrs)
          out += "A" + std::string(a.name) + "=" + std::string(a.value) + "\n";
        break;
      case Kind::End:
        flush();
        --depth;
        out += "E" + std::string(e.name) + "\n";
        break;
      case Kind::Text:
      case Kind::CData:
      case Kind::Ref:
        // Expat reports no character data outside the root element.
        if (depth == 0) {
          top_level_text = true;
          break;
        }
        text += e.text;
        break;
      case Kind::Eof: flush(); return true;
      case Kind::Error: return false;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);

  // The lenient profile takes anything and always ends.
  {
    plattform::xml::Reader r(in, plattform::xml::Profile::Lenient);
    std::size_t events = 0;
    for (;;) {
      auto k = r.next().kind;
      if (k == plattform::xml::Kind::Eof) break;
      if (k == plattform::xml::Kind::Error) __builtin_trap();
      if (++events > 4 * size + 16) __builtin_trap();
    }
  }

  Expat e;
  bool expat_ok = expat_events(in, e);
  std::string ours;
  bool top_level_text = false;
  plattform::xml::Reader whole(in);
  bool ours_ok = our_events(whole, ours, top_level_text);

  // In pieces of 1 to 16 bytes: the same events and the same message.
  {
    const std::size_t piece = size > 0 ? 1 + data[size - 1] % 16 : 1;
    std::size_t at = 0;
    plattform::xml::Reader streamed(
        [&](std::span<char> into) -> plattform::Result<std::size_t> {
          std::size_t n = std::min({piece, into.size(), size - at});
          std::copy_n(in.data() + at, n, into.data());
          at += n;
          return n;
        },
        1 + size % 7);
    std::string pieces;
    bool pieces_top = false;
    bool pieces_ok = our_events(streamed, pieces, pieces_top);
    if (pieces_ok != ours_ok) __builtin_trap();
    // Reading whole reports a bad byte before anything else; in pieces another fault before
    // it may come first.
    bool utf8 = !ours_ok && (whole.error().message.ends_with("invalid UTF-8") ||
                             whole.error().message.ends_with("does not allow"));
    if (!utf8 && pieces != ours) __builtin_trap();
    if (!utf8 && !ours_ok && streamed.error().message != whole.error().message) __builtin_trap();
  }
  if (!expat_ok || e.doctype) return 0;
  if (!ours_ok) __builtin_trap();  // expat accepted, we refused
  if (ours != e.out) __builtin_trap();
  return 0;
}
