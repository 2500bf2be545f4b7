// The page input from the account client and the account actions carried out on it.
#include "konto_ui/konto_bruecke.h"
#include "konto_bruecke_internal.h"

#include <type_traits>

namespace konto_ui {

SignInHint sign_in_hint(const konto::Konto& konto) {
  if (konto.looking_up()) return hint::LookingUp{};
  std::vector<konto::firma::Firma> choices = konto.choices();
  if (!choices.empty()) {
    hint::Choices c;
    for (const auto& f : choices) c.names.push_back(f.name);
    return c;
  }
  std::optional<konto::Origin> origin = konto.origin();
  if (!origin) return hint::NoOrigin{};
  if (origin->kind == konto::Origin::Kind::Computer) return hint::PlatformApp{};
  return hint::Company{origin->name, origin->code};
}

PageInfo page_info(const konto::Konto& konto, std::string program_name, std::string version, bool cloud_available,
                   std::uint8_t appearance, text::Lang language) {
  PageInfo info;
  info.program_name = std::move(program_name);
  info.version = std::move(version);
  info.status = konto.status();
  info.sign_in_hint = sign_in_hint(konto);
  info.problem = konto.problem();
  info.cloud_available = cloud_available;
  info.appearance = appearance;
  info.language = language;
  return info;
}

bool for_account_thread(const AccountAction& a) {
  return !std::holds_alternative<action::SetAppearance>(a) && !std::holds_alternative<action::ShowAbout>(a) &&
         !std::holds_alternative<action::OpenAccountSettings>(a);
}

void carry_out(konto::Konto& konto, const AccountAction& a) {
  auto sign_in_unless_signed_in = [&] {
    if (!konto.status().signed_in()) konto.begin_sign_in(true, false);
  };
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, action::SignIn>) {
          if (konto.origin()) konto.begin_sign_in(true, false);
        } else if constexpr (std::is_same_v<T, action::UseEmail>) {
          auto found = konto.use_email(x.email);
          if (found && found->kind == konto::firma::Found::Kind::One) sign_in_unless_signed_in();
        } else if constexpr (std::is_same_v<T, action::ChooseCompany>) {
          if (konto.choose_company(x.index)) sign_in_unless_signed_in();
        } else if constexpr (std::is_same_v<T, action::CancelSignIn>) {
          konto.cancel_sign_in();
        } else if constexpr (std::is_same_v<T, action::SignInWithBrowser>) {
          konto.sign_in_with_browser();
        } else if constexpr (std::is_same_v<T, action::SignOut>) {
          konto.sign_out();
        } else if constexpr (std::is_same_v<T, action::SwitchAccount>) {
          konto.sign_out();
          konto.begin_sign_in(true, false);
        }
      },
      a);
}

}  // namespace konto_ui
