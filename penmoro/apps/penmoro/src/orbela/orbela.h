// The window's client of the Orbela file store: own and shared file lists, downloads and
// saves, each request a job of the window's worker that sends one answer back; and the glue
// to the account (title-bar questions, assistant and sharing access, the update check).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "konto/dateien.h"
#include "konto/http.h"
#include "konto/konto.h"
#include "konto_ui/client.h"
#include "konto_ui/geteilt.h"
#include "konto_ui/ki.h"
#include "konto_ui/konto_bruecke.h"
#include "konto_ui/seite.h"
#include "konto_ui/teilen.h"
#include "plattform/channel.h"
#include "plattform/gui/context.h"
#include "plattform/result.h"

namespace orbela {

inline constexpr std::string_view APP_ID = "penmoro";
inline constexpr std::string_view APP_NAME = "Penmoro";
inline constexpr std::string_view APP_VERSION = "1.0.0";
inline constexpr std::string_view BUILD_DATE = "2026.11.28";
// Seconds a file-store request may take in all.
inline constexpr std::uint32_t MAX_TIME = 120;

// One document of the store: the kit's record.
using OrbelaFile = konto::dateien::OrbelaFile;

// Why a refused save went into a new file.
enum class CopyReason : std::uint8_t { Conflict, ViewOnly, Gone };

// The answers of the request threads.
namespace reply {
struct OwnList {
  plattform::Result<std::vector<OrbelaFile>> files;
};
struct SharedList {
  std::vector<konto_ui::teilen::Geteilt> files;
};
struct Opened {
  plattform::Result<konto_ui::client::Opened> file;  // the file and its bytes
};
struct Saved {
  plattform::Result<OrbelaFile> file;
  std::optional<CopyReason> reason;
  std::uint64_t tag = 0;
};
struct EmailLookup {
  std::optional<plattform::Error> error;
};
// The update feed offers a release newer than the running one.
struct Update {
  std::string own, offered;
};
// A job without an answer of its own threw (the kit's `thrown`).
struct Failed {
  plattform::Error error;
};
}  // namespace reply
using CloudReply = std::variant<reply::OwnList, reply::SharedList, reply::Opened, reply::Saved, reply::EmailLookup,
                                reply::Update, reply::Failed>;

using Waker = konto_ui::client::Waker;

// [SECTION] Requests, blocking (request threads and tests)
// One authorised request; the answer of any status, or the failure with its text for the user.
plattform::Result<konto::http::Response> call(konto::Konto& konto, std::string_view method, std::string_view path,
                                              const konto::http::Headers& extra,
                                              const std::optional<std::string>& body);
// The program's store: its id, time limit and words.
const konto::dateien::Store& store();
// The user's text for a refused or missing answer.
std::string error_text(std::uint16_t status, std::string_view body);
// A refused answer as a failure: the kit's refusal in the program's words.
plattform::Error refusal(std::uint16_t status, std::string_view body);
// A new file named `name` with the bytes.
plattform::Result<OrbelaFile> upload(konto::Konto& konto, const std::string& bytes, const std::string& name);
plattform::Result<std::vector<OrbelaFile>> own_list(konto::Konto& konto);
plattform::Result<konto_ui::client::Opened> download(konto::Konto& konto, OrbelaFile file);

struct Target {
  std::string id;
  std::uint64_t version = 1;
};
reply::Saved save_now(konto::Konto& konto, const std::string& bytes, const std::string& name,
                      const std::optional<Target>& target, std::uint64_t tag);
// The name of the copy a refused save becomes: trailing ".docx" endings removed, then
// " (Copy).docx" with the translated word (the suite's copy name).
std::string copy_name(std::string_view name);

// [SECTION] The window's client (main thread)
struct Orbela {
  konto_ui::client::Worker<CloudReply> worker;
  std::vector<OrbelaFile> mine;
  std::vector<konto_ui::teilen::Geteilt> shared;
  konto::Konto konto;
  std::uint64_t pending = 0;  // jobs whose answer `poll` has not taken yet
  std::shared_ptr<Waker> waker;

  // The window's account started, its change callback waking the window.
  static Orbela start(plattform::gui::Context& ctx);
  // The same over a given account; `ctx` may be null (no repaints).
  static Orbela with(konto::Konto konto, plattform::gui::Context* ctx);

  void list();
  void open(const OrbelaFile& file);
  void save(std::string bytes, std::string name, std::optional<Target> target, std::uint64_t tag);
  void use_email(std::string email);
  // Looks at the update feed; false when TARVOLO_KEINE_UPDATES is set (even empty) or the
  // program's own version does not read. An answer only when a newer release is offered.
  bool check_update(std::string feed);
  // Sign-in, company choice, cancel or sign-out of the account page, on the worker.
  void account(konto_ui::AccountAction action);
  std::vector<CloudReply> poll();
  // Queues a job; `failed` is its answer should it throw, so that what waits for it ends.
  void send(std::function<CloudReply(konto::Konto&)> body,
            std::function<CloudReply(plattform::Error)> failed);

  bool signed_in() const;
  konto_ui::SignInHint company() const;
};

// [SECTION] The panels' network access through the window's account
// The assistant's client; its failures worded as `account_error` words them.
konto_ui::client::KiNetz ki_netz(konto::Konto konto);

using TeilenNetz = konto_ui::client::TeilenNetz;

// An account failure with the user's text: a sign-out (or a failure without words) says the
// sign-in ended.
plattform::Error account_error(const plattform::Error& e);

// [SECTION] Local copies of downloads
// One clean file name from a store name: the last path component, no control characters,
// never "", "." or ".."; else "Dokument.docx".
std::string clean_name(std::string_view name);
// Writes the bytes to a new file in `dir` (made private, 0700) under the clean name, never
// following a link and never over an existing file ("Name (2).docx" then).
plattform::Result<std::filesystem::path> write_local(const std::filesystem::path& dir, std::string_view name,
                                                     std::string_view bytes);

}  // namespace orbela
