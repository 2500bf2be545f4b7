// The file store as every program speaks it: one authorised request with a single retry after
// a refused token, and the store's jobs (list, open, create, save with the
// version check, the conflicts a save meets), blocking, for the window's worker and tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "konto/datei.h"
#include "konto/http.h"
#include "konto/konto.h"
#include "plattform/result.h"

namespace konto::dateien {

// [SECTION] Requests

// The request with the account's token after "Authorization", then `extra` in order. A 401
// makes the account forget that token, and the request goes once more with a fresh one; a
// second 401 comes back as it is. A failure only when no token could be had. Blocking.
tl::expected<http::Response, plattform::Error> senden(Konto& konto, std::string_view method, std::string_view path,
                                                     const std::optional<std::string>& body,
                                                     const http::Headers& extra, std::uint32_t max_time);

constexpr bool ok(std::uint16_t status) { return status >= 200 && status <= 299; }

// The version precondition of an update: "v7" in double quotes.
std::string if_match(std::uint64_t version);
// "/api/dateien/<id>/inhalt"; the id percent-encoded, so that it stays one path segment.
std::string content_path(std::string_view id);
// "/api/dateien?app=<app>&name=<name>" with the name percent-encoded.
std::string new_file_path(std::string_view app, std::string_view name);
// "/api/dateien?app=<app>": the user's own files of one program.
std::string list_path(std::string_view app);

// [SECTION] Errors

// The catalogue keys of the store's failures; their texts are rows of the account catalogue
// (`konto_ui::text::account_texts`).
inline constexpr std::string_view SIGN_IN = "Please sign in to Orbela.";
inline constexpr std::string_view UNREACHABLE = "Orbela can't be reached right now.";
inline constexpr std::string_view NOT_ACCEPTED = "Orbela didn't accept the sign-in.";
inline constexpr std::string_view LOCKED = "Orbela has locked your account. Please open Orbela.";
inline constexpr std::string_view TRY_LATER = "Orbela couldn't do that right now.";
inline constexpr std::string_view UNEXPECTED = "Orbela sent an unexpected response.";
inline constexpr std::string_view NEWER = "Someone saved a newer version of this file in the meantime.";
inline constexpr std::string_view VIEW_ONLY = "You may only view this file now.";
inline constexpr std::string_view GONE = "This file no longer exists in Orbela.";

// The longest a request of the store may take, in seconds, unless a program keeps its own.
inline constexpr std::uint32_t MAX_TIME = 300;

// How one program words the store's failures: keys of its catalogue, worded where they are
// shown; the kit's unless the program keeps its own. The service's own words pass through as
// they are (no key).
struct Words {
  std::string_view offline = UNREACHABLE;        // no answer came
  std::string_view signed_out = SIGN_IN;         // no token could be had
  bool account_words = false;                    // the account's failure passes when it has words
  std::string_view not_accepted = NOT_ACCEPTED;  // 401; empty: no key of its own
  std::string_view locked = LOCKED;              // 423; empty: no key of its own
  std::string_view try_later = TRY_LATER;        // a refusal without the service's words
  // Instead of the keys above: the service's "error" text as it is (even blank), else
  // "Orbela: " and the status.
  bool status_words = false;
  std::string_view not_json = UNEXPECTED;   // an answer that is no JSON; empty: the reader's message
  std::string_view no_record = UNEXPECTED;  // a success without a record; empty: worded as a refusal
  // A program that words the account's failures itself; none: the rule above.
  std::function<plattform::Error(const plattform::Error&)> account{};
};

// An answer the store did not carry out (Refused) or could not be read (Syntax, Shape), in
// the program's words: 401 "didn't accept the sign-in", 423 "locked"; else the service's own
// non-blank "error", then its message, pass through as they are (no key); else "couldn't do
// that" (Refused) or "unexpected" (unread).
plattform::Error refusal(plattform::ErrorKind kind, const http::Response& answer, const Words& words = {});
// No token could be had: the account's failure in the program's words.
plattform::Error signed_out(const plattform::Error& account, const Words& words = {});
// No answer came: Offline under the program's key.
plattform::Error unreachable(const Words& words = {});

// [SECTION] Jobs

// Why the store refused an update in place.
enum class Conflict : std::uint8_t {
  Newer,     // 412: another save came first
  ViewOnly,  // 403 "nur_ansehen": the user may only view the file now
  Gone,      // 404: the file is gone or out of reach
};
// The conflict of a refused update; none for every other answer.
std::optional<Conflict> conflict_of(std::uint16_t status, const nlohmann::json& body);

// The file an update replaces: its id and the version the window last knew.
struct Target {
  std::string id;
  std::uint64_t version = 1;
  bool check_version = true;  // false: overwrite whatever the store holds (the owner's choice)
};

// The end of a save.
struct Saved {
  plattform::Result<OrbelaFile> file;  // as the store now holds it (the copy, after a conflict)
  std::optional<Conflict> conflict{};  // the update in place was refused
  std::uint64_t current = 0;           // Newer: the version the store holds, when it said
};

// The store of one program: its id in the queries, the longest a request may take (seconds)
// and how its failures are worded. Every job blocks; run it on the window's worker.
struct Store {
  std::string app;
  std::uint32_t max_time = MAX_TIME;
  Words words{};

  // The user's own files of this program, in the store's order; entries that do not read are
  // skipped. Only a 200 is read.
  plattform::Result<std::vector<OrbelaFile>> list(Konto& konto) const;
  // The file's bytes; only a 200 with a body is read.
  plattform::Result<std::string> open(Konto& konto, std::string_view id) const;
  // A new file of this program named `name` with the bytes.
  plattform::Result<OrbelaFile> create(Konto& konto, std::string_view name, const std::string& bytes) const;
  // The bytes over the target, with its version check. A conflict fails the save with the
  // conflict's key; with a `copy_name` the bytes then go to a new file of that name instead,
  // so that they are never lost, and `file` is that copy.
  Saved save(Konto& konto, const Target& target, const std::string& bytes,
             const std::optional<std::string>& copy_name = std::nullopt) const;
  // A window's save: over the target as `save` does, or without one a new file named `name`.
  Saved put(Konto& konto, const std::optional<Target>& target, std::string_view name, const std::string& bytes,
            const std::optional<std::string>& copy_name = std::nullopt) const;

  // The request of any job: the answer of any status, or the account's failure worded.
  plattform::Result<http::Response> call(Konto& konto, std::string_view method, std::string_view path,
                                         const http::Headers& extra, const std::optional<std::string>& body) const;
};

}  // namespace konto::dateien
