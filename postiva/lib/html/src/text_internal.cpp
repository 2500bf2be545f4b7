// Unicode letter and number classes through ICU.
#include "text_internal.h"

#include <unicode/uchar.h>

namespace postiva::html::text {

bool is_alpha(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC); }

bool is_alnum(char32_t c) {
  if (is_alpha(c)) return true;
  const auto t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

}  // namespace postiva::html::text
