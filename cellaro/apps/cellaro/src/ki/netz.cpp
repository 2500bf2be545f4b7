// The assistant's requests through the window's account client.
#include "ki/netz.h"

namespace ki {

tl::expected<bool, std::string> KiNetz::an() {
  auto on = konto_.ki_an();
  if (!on) return tl::unexpected(std::string(konto::name(on.error().kind)));
  return *on;
}

tl::expected<nlohmann::json, std::string> KiNetz::runde(const nlohmann::json& body) {
  auto answer = konto_.ki_runde(body);
  if (!answer) return tl::unexpected(std::string(konto::name(answer.error().kind)));
  return std::move(*answer);
}

}  // namespace ki
