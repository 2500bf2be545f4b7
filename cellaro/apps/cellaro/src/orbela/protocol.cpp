// The file-store requests of the cloud worker and the reading of their answers.
#include "orbela/protocol.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "cellaro/doc/xlsx_seam.h"
#include "i18n/i18n.h"
#include "konto/dateien.h"

namespace orbela {

namespace {

using konto::http::Response;

Done saved(konto::dateien::Saved s, std::uint64_t doc_id) {
  if (!s.file) return done::SaveFailed{std::move(s.file.error()), doc_id};
  return done::Saved{std::move(*s.file), doc_id, s.conflict};
}

Done list(konto::Konto& konto) {
  auto got = konto_ui::client::list(konto, store());
  if (!got) return done::Failed{std::move(got.error())};
  return done::Listed{std::move(got->own), std::move(got->shared)};
}

Done open(konto::Konto& konto, job::Open o) {
  std::string name = o.file.name;
  auto got = konto_ui::client::open(konto, store(), std::move(o.file));
  if (!got) return done::Failed{std::move(got.error()), std::move(name)};
  return done::Opened{std::move(got->file), std::move(got->bytes)};
}

Done save(konto::Konto& konto, const job::Save& s) {
  auto bytes = cellaro::doc::write_xlsx(s.workbook, s.calc);
  if (!bytes) return done::SaveFailed{std::move(bytes.error()), s.doc_id};
  std::optional<konto::dateien::Target> target;
  if (s.id) target = konto::dateien::Target{*s.id, s.version};
  // The user's bytes are never dropped for a conflict: they go to a new file.
  return saved(store().put(konto, target, s.name, *bytes, s.copy_name), s.doc_id);
}

}  // namespace

const konto::dateien::Store& store() {
  static const konto::dateien::Store s{std::string(APP_ID)};
  return s;
}

std::string refusal(const Response& r) { return i18n::words(konto::dateien::refusal(plattform::ErrorKind::Refused, r)); }

std::optional<Done> work(konto::Konto& konto, Job job) {
  return std::visit(
      [&](auto& j) -> std::optional<Done> {
        using T = std::decay_t<decltype(j)>;
        if constexpr (std::is_same_v<T, job::List>) {
          return list(konto);
        } else if constexpr (std::is_same_v<T, job::Open>) {
          return open(konto, std::move(j));
        } else if constexpr (std::is_same_v<T, job::Save>) {
          return save(konto, j);
        } else if constexpr (std::is_same_v<T, job::UseEmail>) {
          auto found = konto.use_email(j.email);
          if (!found) return done::Failed{i18n::failure(found.error().kind, "No company was found for this email address ({}).",
                                                  {std::string(konto::firma::failure_name(found.error().kind))})};
          if (found->kind == konto::firma::Found::Kind::One) konto.begin_sign_in(true, false);
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, job::ChooseCompany>) {
          if (konto.choose_company(j.index)) konto.begin_sign_in(true, false);
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, job::SignIn>) {
          konto.begin_sign_in(true, false);
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, job::SignOut>) {
          konto.sign_out();
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, job::BrowserSignIn>) {
          konto.sign_in_with_browser();
          return std::nullopt;
        } else {
          konto.cancel_sign_in();
          return std::nullopt;
        }
      },
      job);
}

}  // namespace orbela
