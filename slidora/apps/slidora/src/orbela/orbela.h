// A window's connection to the Orbela service: its own account client and the window's one
// worker, which runs the account's sign-in actions and the kit's file-store jobs in turn.
// The worker holds only the account handle and the window's waker; answers come back by value
// and the window takes them once per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "konto/dateien.h"
#include "konto/http.h"
#include "konto/konto.h"
#include "konto/update.h"
#include "konto_ui/client.h"
#include "konto_ui/geteilt.h"
#include "konto_ui/runner.h"
#include "konto_ui/seite.h"
#include "plattform/lang.h"
#include "plattform/result.h"

namespace plattform::gui {
class Context;
}

namespace orbela {

// The program as the service knows it.
inline constexpr std::string_view APP_ID = "slidora";
inline constexpr std::string_view APP_NAME = "Slidora";
inline constexpr std::string_view APP_VERSION = "1.0.0";
inline constexpr std::string_view BUILD_DATE = "2026.11.28";
// Seconds one file-store request may take: decks can be large and lines slow.
inline constexpr std::uint32_t MAX_TIME = 600;

// English, a text of the shared panels' catalogue.
inline constexpr std::string_view SIGNED_OUT = "Your Orbela sign-in has ended. Please sign in again.";
// Keys of the program's catalogue.
inline constexpr std::string_view UNREACHABLE = "Orbela cannot be reached.";
inline constexpr std::string_view SUSPENDED = "Orbela has suspended your account. Open Orbela to reactivate it.";
inline constexpr std::string_view TRY_LATER = "Orbela couldn't do that just now. Please try again later.";
inline constexpr std::string_view NOT_ACCEPTED = "Orbela did not accept the presentation.";

// One entry of the file store: the kit's record.
using OrbelaFile = konto::dateien::OrbelaFile;

// [SECTION] What the window asks of the file worker
namespace job {
struct List {};
struct Open {
  OrbelaFile file;
};
struct Save {
  std::string name;
  std::string bytes;              // the deck as a PowerPoint package
  std::optional<std::string> id;  // none: a new file
  std::uint64_t version = 0;      // the store's version the window last saw
  bool force = false;             // overwrite without the version check
};
}  // namespace job
using Job = std::variant<job::List, job::Open, job::Save>;

// [SECTION] What comes back, one per job. Failures carry their key of the program's or the
// shared panels' catalogue, or the service's own words; the window words them when it shows them.
namespace done {
struct Listed {
  std::vector<OrbelaFile> own;
  plattform::Result<std::vector<konto_ui::teilen::Geteilt>> shared;
};
struct Opened {
  OrbelaFile file;
  std::string bytes;
};
struct Failed {
  plattform::Error error;
};
struct Saved {
  OrbelaFile file;
};
struct Conflict {
  std::uint64_t version = 0;  // what the store holds now
};
// 1: the user may only view the file now; 2: the file is gone or out of reach.
inline constexpr std::uint8_t VIEW_ONLY = 1;
inline constexpr std::uint8_t GONE = 2;
struct Refused {
  std::uint8_t kind = GONE;
};
struct SaveFailed {
  plattform::Error error;
};
}  // namespace done
using Done = std::variant<done::Listed, done::Opened, done::Failed, done::Saved, done::Conflict, done::Refused,
                          done::SaveFailed>;

// A store's file name made safe to stand for a file: its last component, without control
// characters and leading dots, ".pptx" put on when it names no presentation; never a path.
std::string local_name(std::string_view name);

// [SECTION] The requests (blocking: the worker and tests)
// The program's store: its id, time limit and words.
const konto::dateien::Store& store();
// The text for an answer the service did not accept.
std::string refusal(const konto::http::Response& answer);
// One job carried out.
Done work(konto::Konto& konto, const Job& job);

// [SECTION] The connection
using Waker = konto_ui::client::Waker;
using Files = konto_ui::client::Worker<Done>;

struct Orbela {
  konto::Konto konto;
  std::shared_ptr<Waker> waker;
  Files files;  // the window's one worker: sign-in actions and file jobs in turn
  plattform::Lang lang = plattform::Lang::De;  // the interface language last handed on

  // The window's own account client, its changes redrawing the window (`ctx` may be null).
  static Orbela start(plattform::gui::Context* ctx, plattform::Lang lang);
  // The same over a given account handle (tests).
  static Orbela with(konto::Konto konto, plattform::gui::Context* ctx, plattform::Lang lang);

  bool signed_in() const;
  // Hands a job to the worker; false when it is gone.
  bool send(Job job);
  // The answers the worker has given since the last call, in order; never blocks.
  std::vector<Done> take();
  // An account action of the title button or the account page, run on the worker.
  void act(konto_ui::AccountAction action);
  // Where the shared panels (assistant, sharing dialog) run their blocking requests.
  konto_ui::Runner runner() const { return files.runner(); }
  // The account client's language: the interface language's own code first, then the one of
  // the account texts (German stays German, every other language reads English).
  void set_lang(plattform::Lang lang);
};

// The window's look for a newer release: started once with the window, none when
// TARVOLO_KEINE_UPDATES is set (to anything) or the build date reads as no version. Its answer
// wakes the window through `waker`.
std::optional<konto::update::Check> update_check(const std::shared_ptr<Waker>& waker, std::string feed);

// The sharing panels' and the assistant's requests through a window's account.
using TeilenNetz = konto_ui::client::TeilenNetz;
konto_ui::client::KiNetz ki_netz(konto::Konto konto);

}  // namespace orbela
