// The assistant's way to the service: the window's account asks on the chat's threads.
#pragma once

#include <string>

#include "konto/konto.h"
#include "konto_ui/ki.h"

namespace ki {

// Whether the assistant is there for the account, and one exchange, through the account
// client. A failure of the account reaches the chat as the failure's kind name.
class KiNetz final : public konto_ui::ki::Netz {
 public:
  explicit KiNetz(konto::Konto konto) : konto_(std::move(konto)) {}
  tl::expected<bool, std::string> an() override;
  tl::expected<nlohmann::json, std::string> runde(const nlohmann::json& body) override;

 private:
  konto::Konto konto_;  // a handle: the window's account, shared
};

}  // namespace ki
