// Initials for the avatar: the first letters of the first and last word of a name, upper-cased
// with the full Unicode mapping (ß gives SS) in the root locale, combining marks kept with
// their letter so that a decomposed É stays É.
#include <string>
#include <string_view>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include "postiva/ui/dates.h"

namespace postiva::ui::text {

namespace {

std::vector<UChar32> code_points(std::string_view s) {
  std::vector<UChar32> out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  const auto length = static_cast<int32_t>(s.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    out.push_back(c < 0 ? 0xFFFD : c);
  }
  return out;
}

bool blank(UChar32 c) { return u_isUWhiteSpace(c) != 0; }

bool alphanumeric(UChar32 c) {
  if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
  const auto type = u_charType(c);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool mark(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

// A letter with the marks that follow it, upper-cased, in UTF-8.
std::string upper(const std::vector<UChar32>& word) {
  std::u16string in;
  for (std::size_t i = 0; i < word.size() && (i == 0 || mark(word[i])); ++i) {
    UChar units[2];
    int32_t n = 0;
    UBool error = false;
    U16_APPEND(units, n, 2, word[i], error);
    if (error) return {};
    in.append(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(n));
  }
  UErrorCode status = U_ZERO_ERROR;
  UChar out[32];
  const int32_t n = u_strToUpper(out, 32, reinterpret_cast<const UChar*>(in.data()), static_cast<int32_t>(in.size()), "", &status);
  if (U_FAILURE(status) || n > 32) return {};
  std::string utf8;
  for (int32_t i = 0; i < n;) {
    UChar32 c = 0;
    U16_NEXT(out, i, n, c);
    char bytes[4];
    int32_t k = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(bytes), k, 4, c, error);
    if (error) return {};
    utf8.append(bytes, static_cast<std::size_t>(k));
  }
  return utf8;
}

}  // namespace

std::string initials(std::string_view name, std::string_view address) {
  std::vector<UChar32> source = code_points(name);
  bool has_text = false;
  for (UChar32 c : source) has_text = has_text || !blank(c);
  if (!has_text) {
    source = code_points(address.substr(0, address.find('@')));
    for (UChar32& c : source)
      if (c == '-' || c == '.' || c == '_') c = ' ';
  }
  std::vector<std::vector<UChar32>> words;
  std::vector<UChar32> word;
  for (std::size_t i = 0; i <= source.size(); ++i) {
    if (i == source.size() || blank(source[i])) {
      if (!word.empty() && alphanumeric(word.front())) words.push_back(word);
      word.clear();
    } else {
      word.push_back(source[i]);
    }
  }
  if (words.empty()) return "?";
  if (words.size() == 1) return upper(words.front());
  return upper(words.front()) + upper(words.back());
}

const std::string& KeptInitials::of(std::string_view n, std::string_view a) {
  if (made && name == n && address == a) return initials;
  made = true;
  name.assign(n);
  address.assign(a);
  initials = text::initials(n, a);
  return initials;
}

}  // namespace postiva::ui::text
