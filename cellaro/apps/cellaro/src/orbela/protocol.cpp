// The file-store requests of the cloud worker and the reading of their answers.
#include "orbela/protocol.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "doc/xlsx_seam.h"
#include "i18n/i18n.h"
#include "konto/dateien.h"
#include "kern/text.h"

namespace orbela {

namespace {

using konto::http::Headers;
using konto::http::Response;
using Json = nlohmann::json;

constexpr std::string_view SIGN_IN = "Please sign in to Orbela.";
constexpr std::string_view UNREACHABLE = "Orbela can't be reached right now.";
constexpr std::string_view UNEXPECTED = "Orbela sent an unexpected response.";

std::string t(std::string_view german) { return std::string(i18n::t(german)); }

using konto::dateien::ok;

// The request with the account's token, sent once more with a fresh token when the first
// was refused. An answer of any status, or the failure when none came.
plattform::Result<Response> send(konto::Konto& konto, std::string_view method, std::string_view path,
                                 const std::optional<std::string>& body, const Headers& extra) {
  auto r = konto::dateien::senden(konto, method, path, body, extra, MAX_TIME);
  if (!r) return plattform::fail(r.error().kind, t(SIGN_IN));
  if (r->status == 0) return plattform::fail(plattform::ErrorKind::Offline, t(UNREACHABLE));
  return std::move(*r);
}

done::SaveFailed save_failed(std::string message, std::uint64_t doc_id) { return {std::move(message), doc_id}; }

// The end of every save: a stored file entry, or why not.
Done saved(const plattform::Result<Json>& answer, std::uint64_t doc_id, std::optional<CopyReason> reason) {
  if (!answer) return save_failed(answer.error().message, doc_id);
  if (auto file = remote(*answer)) return done::Saved{std::move(*file), doc_id, reason};
  return save_failed(t(UNEXPECTED), doc_id);
}

Done list(konto::Konto& konto) {
  auto answer = call(konto, "GET", "/api/dateien?app=" + std::string(APP_ID), std::nullopt, {});
  if (!answer) return done::Failed{answer.error().message};
  done::Listed listed{{}, {}};
  if (answer->is_object()) {
    auto it = answer->find("dateien");
    if (it != answer->end() && it->is_array())
      for (const Json& e : *it)
        if (auto file = remote(e)) listed.own.push_back(std::move(*file));
  }
  TeilenNetz netz(konto);
  listed.shared = konto_ui::teilen::geteilt_laden(netz, APP_ID);
  return listed;
}

Done open(konto::Konto& konto, job::Open o) {
  auto r = send(konto, "GET", content_path(o.file.id), std::nullopt, {});
  if (!r) return done::Failed{r.error().message, o.file.name};
  if (!ok(r->status)) return done::Failed{refusal(*r), o.file.name};
  // No workbook is empty; an empty body is also what an answer beyond the size limit leaves.
  if (r->body.empty()) return done::Failed{t(UNEXPECTED), o.file.name};
  return done::Opened{std::move(o.file), std::move(r->body), std::move(o.fremd)};
}

Done save(konto::Konto& konto, const job::Save& s) {
  auto bytes = doc::write_xlsx(s.workbook, s.calc);
  if (!bytes) return save_failed(bytes.error().message, s.doc_id);
  const Headers octets{{"Content-Type", "application/octet-stream"}};
  if (!s.id) return saved(call(konto, "POST", new_file_path(s.name), *bytes, octets), s.doc_id, std::nullopt);

  Headers put = octets;
  put.emplace_back("If-Match", if_match(s.version));
  auto r = send(konto, "PUT", content_path(*s.id), *bytes, put);
  if (!r) return save_failed(r.error().message, s.doc_id);
  if (ok(r->status)) return saved(r->json(), s.doc_id, std::nullopt);
  // The user's bytes are never dropped for a conflict: they go to a new file.
  auto reason = copy_reason(r->status, r->json());
  if (!reason) return save_failed(refusal(*r), s.doc_id);
  return saved(call(konto, "POST", new_file_path(s.copy_name), *bytes, octets), s.doc_id, reason);
}

}  // namespace

plattform::Result<Json> call(konto::Konto& konto, std::string_view method, std::string_view path,
                             const std::optional<std::string>& body, const Headers& extra) {
  auto r = send(konto, method, path, body, extra);
  if (!r) return tl::unexpected(r.error());
  if (ok(r->status)) return r->json();
  return plattform::fail(plattform::ErrorKind::Refused, refusal(*r));
}

std::string refusal(const Response& r) {
  if (r.status == 401) return t("Orbela didn't accept the sign-in.");
  if (r.status == 423) return t("Orbela has locked your account. Please open Orbela.");
  Json j = r.json();
  if (j.is_object()) {
    auto it = j.find("error");
    if (it != j.end() && it->is_string() && !plattform::trim(it->get_ref<const std::string&>()).empty())
      return it->get<std::string>();
  }
  if (auto m = r.message()) return *m;
  return t("Orbela couldn't do that right now.");
}

std::optional<Remote> remote(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  auto id = j.find("id");
  auto name = j.find("name");
  if (id == j.end() || !id->is_string() || name == j.end() || !name->is_string()) return std::nullopt;
  Remote r;
  r.id = id->get<std::string>();
  r.name = name->get<std::string>();
  if (auto v = j.find("version"); v != j.end()) {
    if (v->is_number_unsigned()) r.version = v->get<std::uint64_t>();
    else if (v->is_number_integer() && v->get<std::int64_t>() >= 0) r.version = static_cast<std::uint64_t>(v->get<std::int64_t>());
  }
  if (auto c = j.find("geaendert_am"); c != j.end() && c->is_string()) r.changed = c->get<std::string>();
  return r;
}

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
          if (!found) return done::Failed{i18n::tf("No company was found for this email address ({}).",
                                                   konto::firma::failure_name(found.error().kind))};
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

std::string if_match(std::uint64_t version) { return konto::dateien::if_match(version); }

std::string content_path(std::string_view id) { return konto::dateien::content_path(id); }

std::string new_file_path(std::string_view name) { return konto::dateien::new_file_path(APP_ID, name); }

std::optional<CopyReason> copy_reason(std::uint16_t status, const Json& body) {
  using konto_ui::teilen::KopieGrund;
  auto k = konto_ui::teilen::kopie_grund(status, body);
  if (!k) return std::nullopt;
  switch (*k) {
    case KopieGrund::Konflikt: return CopyReason::Newer;
    case KopieGrund::NurAnsehen: return CopyReason::ViewOnly;
    case KopieGrund::Geloescht: return CopyReason::Gone;
  }
  return std::nullopt;
}

}  // namespace orbela
