// The shared-string table in one streaming pass, and the "_xHHHH_" decoder.
#include "cellaro/kern/xlsx/strings.h"

#include "cellaro/kern/xlsx/budget.h"
#include "plattform/xml/reader.h"

namespace cellaro::kern::xlsx {

namespace xml = plattform::xml;

Res<SharedStrings> shared_strings(std::string_view bytes) {
  xml::Reader r(bytes, xml::Profile::Strict);
  return shared_strings(r);
}

Res<SharedStrings> shared_strings(PartStream& part) {
  xml::Reader r(part.pull(), ReadBudget::piece());
  auto out = shared_strings(r);
  if (!out && r.event().kind == xml::Kind::Error) return fail(part.failure());
  return out;
}

Res<SharedStrings> shared_strings(xml::Reader& r) {
  SharedStrings out;
  std::string buffer;
  bool in_text = false;
  std::uint32_t phonetic = 0;
  for (;;) {
    const xml::Event& e = r.next();
    switch (e.kind) {
      case xml::Kind::Eof: return out;
      case xml::Kind::Error: return fail(damaged());
      case xml::Kind::Start: {
        std::string_view n = xml::local_name(e.name);
        if (n == "si") buffer.clear();
        else if (n == "rPr") out.rich = true;
        else if (n == "rPh") ++phonetic;
        else if (n == "t") in_text = phonetic == 0;
        break;
      }
      case xml::Kind::End: {
        std::string_view n = xml::local_name(e.name);
        if (n == "si") {
          if (!ReadBudget::text(buffer.size() + sizeof(Text) + 32)) return fail(too_large());
          out.texts.emplace_back(unx(buffer));
        }
        else if (n == "rPh") phonetic -= phonetic > 0;
        else if (n == "t") in_text = false;
        break;
      }
      case xml::Kind::Text:
      case xml::Kind::CData:
      case xml::Kind::Ref:
        if (in_text) buffer += e.text;
        break;
    }
  }
}

namespace {
int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string unx(std::string_view s) {
  auto at = s.find("_x");
  if (at == std::string_view::npos) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (at != std::string_view::npos) {
    out.append(s.substr(i, at - i));
    char32_t cp = 0;
    bool ok = at + 7 <= s.size() && s[at + 6] == '_';
    for (std::size_t k = 2; ok && k < 6; ++k) {
      int h = hex(s[at + k]);
      ok = h >= 0;
      cp = cp * 16 + static_cast<char32_t>(h < 0 ? 0 : h);
    }
    if (ok && !(cp >= 0xD800 && cp <= 0xDFFF)) {
      xml::append_utf8(out, cp);
      i = at + 7;
    } else {
      out += "_x";
      i = at + 2;
    }
    at = s.find("_x", i);
  }
  out.append(s.substr(i));
  return out;
}

}  // namespace cellaro::kern::xlsx
