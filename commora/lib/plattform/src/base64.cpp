// Base64 written once: encoding over either alphabet and the two readings. The decoders
// count before they allocate, so a hostile text costs no more memory than its own bytes.
#include "plattform/base64.h"

#include <array>
#include <cstdint>
#include <optional>

namespace plattform::base64 {

namespace {

constexpr std::string_view STANDARD = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view URL_SAFE = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The value of a character in `alphabet`, or in both alphabets; -1 outside.
int sextet(char c, std::optional<Alphabet> alphabet) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  const bool standard = !alphabet || *alphabet == Alphabet::Standard;
  const bool url = !alphabet || *alphabet == Alphabet::UrlSafe;
  if ((c == '+' && standard) || (c == '-' && url)) return 62;
  if ((c == '/' && standard) || (c == '_' && url)) return 63;
  return -1;
}

tl::unexpected<Error> not_base64() { return fail_keyed(ErrorKind::Invalid, "The text is not valid Base64."); }
tl::unexpected<Error> too_large() { return fail_keyed(ErrorKind::TooLarge, "The Base64 text decodes to more bytes than allowed."); }

Result<std::string> strict(std::string_view text, const Reading& r) {
  std::size_t chars = 0, pads = 0;
  for (char c : text) {
    if (r.skip_blanks && blank(c)) continue;
    if (c == '=') {
      ++pads;
    } else if (pads > 0 || sextet(c, r.alphabet) < 0) {
      return not_base64();  // nothing but padding after padding
    }
    ++chars;
  }
  if (chars % 4 != 0 || pads > 2) return not_base64();
  const std::size_t size = chars / 4 * 3 - pads;
  if (size > r.max_bytes) return too_large();
  std::string out;
  out.reserve(size);
  std::array<int, 4> quad{};
  std::size_t k = 0, seen = 0;
  for (char c : text) {
    if (r.skip_blanks && blank(c)) continue;
    quad[k++] = c == '=' ? 0 : sextet(c, r.alphabet);
    ++seen;
    if (k < 4) continue;
    k = 0;
    const auto n = static_cast<std::uint32_t>(quad[0] << 18 | quad[1] << 12 | quad[2] << 6 | quad[3]);
    const bool last = seen == chars;
    // The bits that padding drops must be zero, so that one text means one byte string.
    if (last && pads > 0 && (n & ((1u << (8 * pads)) - 1)) != 0) return not_base64();
    const char bytes[3] = {static_cast<char>(n >> 16), static_cast<char>(n >> 8 & 0xFF), static_cast<char>(n & 0xFF)};
    out.append(bytes, last ? 3 - pads : 3);
  }
  return out;
}

Result<std::string> forgiving(std::string_view text, const Reading& r) {
  std::size_t sextets = 0;
  for (char c : text) {
    if (c == '=' || (r.skip_blanks && blank(c))) continue;
    if (sextet(c, std::nullopt) < 0) return not_base64();
    ++sextets;
  }
  const std::size_t size = sextets / 4 * 3 + (sextets % 4 == 0 ? 0 : sextets % 4 - 1);
  if (size > r.max_bytes) return too_large();
  std::string out;
  out.reserve(size);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=' || (r.skip_blanks && blank(c))) continue;
    acc = (acc << 6 | static_cast<std::uint32_t>(sextet(c, std::nullopt))) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(acc >> bits & 0xFF);
    }
  }
  return out;
}

}  // namespace

std::string encode(std::string_view bytes, Alphabet alphabet, bool pad) {
  const std::string_view abc = alphabet == Alphabet::UrlSafe ? URL_SAFE : STANDARD;
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out += abc[v >> 18 & 63];
    out += abc[v >> 12 & 63];
    out += abc[v >> 6 & 63];
    out += abc[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return out;
  const std::uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
  out += abc[v >> 18 & 63];
  out += abc[v >> 12 & 63];
  if (rest == 2) out += abc[v >> 6 & 63];
  if (pad) out.append(3 - rest, '=');
  return out;
}

Result<std::string> decode(std::string_view text, const Reading& reading) {
  return reading.rule == Rule::Strict ? strict(text, reading) : forgiving(text, reading);
}

}  // namespace plattform::base64
