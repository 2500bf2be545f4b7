// The assistant's way to the service: the window's account asks on the chat's threads.
#pragma once

#include <string>

#include "konto/konto.h"
#include "konto_ui/ki.h"

namespace ki {

// Whether the assistant is there for the account, and one exchange, through the account
// client. A failure of the account reaches the chat with its kind and a sentence in the
// window's language.
class KiNetz final : public konto_ui::ki::Netz {
 public:
  explicit KiNetz(konto::Konto konto) : konto_(std::move(konto)) {}
  plattform::Result<bool> an() override;
  plattform::Result<nlohmann::json> runde(const nlohmann::json& body) override;

 private:
  konto::Konto konto_;  // a handle: the window's account, shared
};

}  // namespace ki
