// The window's cloud files: the requests the cloud worker takes, the answers it gives, and
// the window's own cloud state (`orbela::Orbela`). The worker runs the file-store protocol
// on its own thread; the window drains the answers once per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "cellaro/doc/doc.h"
#include "konto/dateien.h"
#include "konto/konto.h"
#include "konto_ui/client.h"
#include "konto_ui/geteilt.h"
#include "konto_ui/teilen.h"
#include "plattform/gui/viewport.h"
#include "plattform/result.h"

namespace plattform::gui {
class Context;
}

namespace orbela {

// The program id in the store's queries and the account's program name and version.
inline constexpr std::string_view APP_ID = "cellaro";
inline constexpr std::string_view APP_NAME = "Cellaro";
inline constexpr std::string_view APP_VERSION = "1.0.0";

using Remote = cellaro::doc::Remote;

// A file picked in the list, with its owner and right when it is someone else's.
struct Choice {
  Remote file;
};

// [SECTION] Requests to the worker
namespace job {
struct List {};
struct Open {
  Remote file{};
};
struct Save {
  std::string name{};       // of a new file
  std::string copy_name{};  // of the copy a refused update becomes
  std::optional<std::string> id{};  // none: a new file
  cellaro::kern::Workbook workbook{};
  cellaro::kern::Calc calc{};
  std::uint64_t doc_id = 0;
  std::uint64_t version = 0;  // the store's version the window last knew
};
struct UseEmail {
  std::string email{};
};
struct ChooseCompany {
  std::size_t index = 0;
};
struct SignIn {};
struct SignOut {};
struct BrowserSignIn {};
struct CancelSignIn {};
}  // namespace job
using Job = std::variant<job::List, job::Open, job::Save, job::UseEmail, job::ChooseCompany, job::SignIn,
                         job::SignOut, job::BrowserSignIn, job::CancelSignIn>;

// Why a refused update was stored as a new file: the kit's conflict kinds.
using CopyReason = konto::dateien::Conflict;

// [SECTION] Answers from the worker
namespace done {
struct Listed {
  std::vector<Remote> own{};
  plattform::Result<std::vector<konto_ui::teilen::Geteilt>> shared{};
};
struct Opened {
  Remote file{};
  std::string bytes{};
};
struct Saved {
  Remote file{};  // as the store now holds it
  std::uint64_t doc_id = 0;
  std::optional<CopyReason> reason{};
};
// Failures carry the kit's error, worded only where they are shown (in the language then).
struct SaveFailed {
  plattform::Error error{};
  std::uint64_t doc_id = 0;
};
struct Failed {
  plattform::Error error{};
  std::optional<std::string> opening{};  // the name of the file whose opening failed
};
// The update feed offers a release newer than the running one.
struct Update {
  std::string own{}, offered{};
};
}  // namespace done
using Done = std::variant<done::Listed, done::Opened, done::Saved, done::SaveFailed, done::Failed, done::Update>;

using Waker = konto_ui::client::Waker;

// The window's handle on the account and the file store (main thread).
struct Orbela {
  std::optional<std::uint64_t> share_after{};  // this document's save opens the sharing dialog
  std::optional<double> dirty_since{};         // input clock, when unsaved cloud changes were seen
  std::optional<std::uint64_t> saving{};       // the document id of the save in flight
  konto_ui::client::Worker<Done> worker{};
  std::optional<konto_ui::teilen::Dialog> share_dialog{};
  std::vector<konto_ui::teilen::Geteilt> shared_files{};
  std::string email{};
  std::optional<std::vector<Remote>> own_files{};
  std::optional<plattform::Error> shared_error{};
  std::optional<plattform::Error> last_error{};
  std::optional<std::string> last_saved{};
  std::optional<Choice> pending{};  // opened once the account is signed in
  std::optional<konto::Konto> konto{};
  std::shared_ptr<Waker> waker{};  // the worker's, also woken by the account's changes
  // Autosave after failures waits longer each time: not before `retry_at` (input clock).
  std::uint32_t failures = 0;
  std::optional<double> retry_at{};
  // The window's notice that told the first of these failures; it goes once a save succeeds.
  // The file's name and the failure stay beside it, so that the band words it anew in the
  // language of the moment.
  std::optional<std::string> failure_notice{};
  std::string failure_name{};
  std::optional<plattform::Error> failure_error{};
  bool busy = false;
  bool panel_open = false;
  bool close_after_save = false;
  bool save_again = false;
  // A save held for a close failed: the window asks what to do with the changes.
  bool ask_after_failure = false;

  // The window's account, its worker thread and a fresh state. `ctx` may be null (no repaints).
  static Orbela with(konto::Konto konto, plattform::gui::Context* ctx);

  // Puts a job into the worker's queue; false when nobody takes it.
  bool send(Job job);
  // Looks at the update feed on the worker; false when TARVOLO_KEINE_UPDATES is set (even
  // empty). An answer only when a newer release is offered.
  bool check_update(std::string own, std::string feed);
  bool signed_in() const { return konto && konto->status().signed_in(); }
};

using TeilenNetz = konto_ui::client::TeilenNetz;

}  // namespace orbela
