// Any bytes as a pasted payload: whatever reads is copied again (pasteboard text, the media it
// names, the payload), and a payload we wrote must read back as the same shapes and media,
// unless a number was beyond the 32-bit range and so came back as null.
#include "slidora/model/exchange.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "slidora/model/json.h"
#include "plattform/base64.h"

namespace {

using slidora::model::json::Value;

// A number that a 32-bit field holds as infinite, which the value form writes as null.
bool has_huge(const Value& v) {
  if (v.kind == Value::Kind::Float && std::isinf(slidora::model::json::narrow(v.real))) return true;
  for (const Value& item : v.items)
    if (has_huge(item)) return true;
  for (const auto& m : v.members)
    if (has_huge(m.value)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slidora::model::exchange;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pasted = read_payload(text);
  if (!pasted) return 0;

  slidora::model::Deck deck;
  for (const auto& [name, data_text] : pasted->media) {
    if (!safe_media_name(name)) __builtin_trap();  // no other name may reach a deck
    if (auto bytes = plattform::base64::decode(data_text, {.max_bytes = MAX_MEDIA_BYTES})) {
      if (plattform::base64::encode(*bytes) != data_text && data_text.find_first_of(" \t\n\f\r") == std::string::npos) __builtin_trap();
      deck.media.emplace(name, std::make_shared<const std::string>(std::move(*bytes)));
    }
  }
  (void)clipboard_text(pasted->shapes, [](const std::string& name) { return name; });
  const std::string again = payload(pasted->shapes, travelling_media(pasted->shapes, deck));
  const std::string same = payload(pasted->shapes, pasted->media);

  const auto parsed = slidora::model::json::parse(text);
  if (parsed && has_huge(*parsed)) return 0;
  const auto second = read_payload(same);
  if (!second || second->shapes != pasted->shapes || second->media != pasted->media) __builtin_trap();
  if (!read_payload(again)) __builtin_trap();
  return 0;
}
