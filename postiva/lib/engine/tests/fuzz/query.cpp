// Any bytes as a search text: parsing never fails and matching a message never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "postiva/engine/query.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto q = postiva::query::Query::parse(text);
  postiva::model::Message m;
  m.subject = "Angebot für März";
  m.from = postiva::model::Person{"Anna", "anna@example.org"};
  m.to = {{"Team", "team@example.org"}};
  m.categories = {"Rot"};
  m.attachments = {{"a", "preise.pdf", "application/pdf", 1, false, std::nullopt}};
  (void)q.matches(m);
  (void)q.is_empty();
  return 0;
}
