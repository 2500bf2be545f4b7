// Sharing a cloud file: the service interface every sharing request goes through, the records
// the answers become, the sharing dialog's data and its three worker requests (load, share,
// remove), and why a refused save of a cloud file became a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "konto/konto.h"

#include "konto_ui/draw.h"
#include "konto_ui/runner.h"
#include "konto_ui/text.h"
#include "plattform/channel.h"
#include "plattform/gui/context.h"
#include "plattform/result.h"

namespace konto_ui::teilen {

using text::Lang;
using Json = nlohmann::json;

// Where every sharing request goes; the programs forward to the account client. Blocking,
// called from worker threads only; any thread may hold it.
class Netz {
 public:
  virtual ~Netz() = default;
  // 2xx: the body as JSON (null when it is not JSON); anything else fails as the account
  // client's api_json does (NotFound: this Orbela has no sharing), its text for the user
  // through teilen_text::t.
  virtual tl::expected<Json, plattform::Error> json(std::string_view method, std::string_view path,
                                          const std::optional<Json>& body) = 0;
};

// The requests through an account client: what every program hands the sharing panels.
class KontoNetz final : public Netz {
 public:
  explicit KontoNetz(konto::Konto konto) : konto_(std::move(konto)) {}
  tl::expected<Json, plattform::Error> json(std::string_view method, std::string_view path,
                                            const std::optional<Json>& body) override;

 private:
  konto::Konto konto_;  // a handle: the window's account, shared
};

enum class Recht { Ansehen, Bearbeiten };
std::string_view wire(Recht r);

struct Empfaenger {
  std::string id;
  bool raum = false;  // a chat
  bool operator==(const Empfaenger&) const = default;
};

struct Freigabe {
  std::string id, name, zeile;
  bool raum = false;
  bool bearbeiten = false;
  bool weg = false;
  bool operator==(const Freigabe&) const = default;
};

struct Kandidat {
  std::string id;
  bool raum = false;
  std::string titel, zeile;
  std::uint64_t andere = 0;  // a chat's members besides the user
  bool direkt = false;       // a one-to-one chat
  bool operator==(const Kandidat&) const = default;
};

// The one message a worker sends, tagged with the file it was asked for.
struct Geladen {
  tl::expected<std::pair<Json, Json>, plattform::Error> result;  // shares answer, recipients answer
};
struct Geaendert {
  tl::expected<Json, plattform::Error> result;
  std::string_view meldung;  // "Shared" or "Access removed"
};
struct Antwort {
  std::string datei_id;
  std::variant<Geladen, Geaendert> kind;
};

namespace frage {
struct Chats {
  bool bearbeiten = false;
};
struct Erlauben {
  std::size_t index = 0;
};
struct Entziehen {
  std::size_t index = 0;
};
}  // namespace frage
using Frage = std::variant<frage::Chats, frage::Erlauben, frage::Entziehen>;

using ContextPtr = std::shared_ptr<plattform::gui::Context>;

struct Dialog {
  std::optional<plattform::Receiver<Antwort>> kanal;  // present while a request runs
  std::string datei_id;                               // reduced to A-Z a-z 0-9 - _
  std::string datei_name;
  std::vector<Kandidat> kandidaten;
  std::vector<Freigabe> freigaben;
  std::string suche;
  std::vector<Empfaenger> auswahl;
  std::optional<std::string> fehler;
  std::optional<Frage> frage;
  std::shared_ptr<Netz> netz;
  Runner runner;  // where the requests run; none: a thread each
  std::optional<std::string_view> meldung;
  bool geladen = false;
  Lang lang = Lang::De;
  bool neu_bearbeiten = false;
  bool fokus_gesetzt = false;
  int frames = 0;  // frames the modal window was drawn in

  // A dialog whose load request runs already. An id that reduces to nothing starts no request
  // and leaves the error in `fehler`.
  static Dialog neu(std::shared_ptr<Netz> netz, std::string_view datei_id, std::string datei_name, Lang lang,
                    ContextPtr ctx, Runner runner = {});
  // Shares with `recipients` (or changes their right).
  void setzen(const ContextPtr& ctx, std::vector<Empfaenger> recipients, Recht access);
  // Removes the share of `id` (a chat when `raum`).
  void entziehen(const ContextPtr& ctx, std::string_view id, bool raum);

  bool busy() const { return kanal.has_value(); }

  // The dialog as a modal window for one frame; true when the host must drop it.
  bool fenster(const ContextPtr& ctx, const look::Palette& palette);
  // The body for one frame inside the current toolkit window; true when "Done" was pressed.
  bool zeigen(const ContextPtr& ctx, const look::Palette& palette);
  // Takes the running request's answer when one came; true when something changed.
  bool take_answer();
};

// Keeps A-Z, a-z, 0-9, "-" and "_".
std::string reduce_id(std::string_view id);

std::string shares_path(std::string_view datei_id);
std::string revoke_path(std::string_view datei_id, bool raum, std::string_view empfaenger_id);
inline constexpr std::string_view RECIPIENTS_PATH = "/api/dateien/empfaenger";
Json share_body(const std::vector<Empfaenger>& recipients, Recht access);

std::vector<Freigabe> freigaben_lesen(Lang lang, const Json& answer);
std::vector<Kandidat> read_candidates(Lang lang, const Json& answer);
// The file's current name in a shares answer, when it carries one.
std::optional<std::string> read_file_name(const Json& answer);

// The error line for a failed request.
std::string failure_text(Lang lang, const plattform::Error& f);

}  // namespace konto_ui::teilen
