// The state of the mail window and its per-frame logic: the account it shows, the loads on
// their way through the engine's worker, the list, the open thread, held-back sends, the
// drafts kept on the machine and the toasts. Main thread only; tested without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/model.h"
#include "engine/worker.h"
#include "ui/answer.h"
#include "ui/prefs.h"
#include "ui/services.h"

namespace postiva::ui {

inline constexpr std::string_view inbox = "eingang";

// The thread of the reading pane.
struct OpenThread {
  std::string mailbox;
  std::string thread;
  std::string folder;
  std::string subject;
  std::vector<model::Message> messages{};
  std::optional<std::string> error{};
  bool loading = true;
};

// A transient message at the bottom of the window.
struct Toast {
  std::string text;
  bool error = false;
  std::optional<model::Action> undo{};
  std::optional<double> deadline{};  // input-clock seconds; set by the first logic step
};

// A sent mail held back for the undo period.
struct Outgoing {
  model::Draft draft;
  std::string client_id;
  double queued = 0;  // input-clock seconds
};

// The two clocks of one frame: the wall clock and the toolkit's input clock.
struct Frame {
  std::int64_t wall_ms = 0;
  double seconds = 0;
};

// What the window is asked for after a logic step.
struct Asked {
  std::optional<double> repaint_after{};  // seconds
};

struct MailApp {
  Prefs prefs;
  Services services;
  worker::Worker<Answer> worker;
  std::optional<model::Start> start;
  std::optional<backend::Error> start_error;
  std::string mailbox;
  std::string folder{inbox};
  backend::ListQuery query;
  std::vector<model::Thread> threads;
  std::optional<std::string> list_error;
  std::set<std::string> selected;
  std::optional<std::string> focus;
  std::optional<OpenThread> opened;
  std::string search;
  std::optional<std::vector<model::Hit>> hits;
  std::vector<Outgoing> outgoing;
  std::vector<model::Draft> kept;
  std::string account;
  std::vector<Toast> toasts;
  std::string email;
  std::optional<model::Time> next_before;
  std::uint64_t list_generation = 0;
  std::uint64_t search_generation = 0;
  std::int64_t now = 0;
  std::uint64_t editor_serial = 0;
  bool starting = false;
  bool signed_in = false;
  bool list_loading = false;
  bool searching = false;

  // Starts the worker on the backend and, when an account is there (or none is needed),
  // the first load. `wake` asks the window for a frame from any thread.
  static std::unique_ptr<MailApp> make(std::unique_ptr<backend::Backend> backend, Services services, Prefs prefs,
                                       worker::Waker wake, std::int64_t wall_ms, worker::Options options = {});

  // One step before each frame is drawn.
  Asked logic(const Frame& frame);
  void take(Answer answer);
  void after(const Refresh& refresh);

  // Loads.
  void load_start();
  void load_list(bool more);
  void load_thread();
  void open_thread(std::string mailbox, std::string thread, std::string folder);
  // A change whose success or failure is all that counts.
  void run(std::function<backend::Result<void>(backend::Backend&)> op, std::optional<std::string> text,
           Refresh refresh);

  // Sending and the drafts kept on the machine.
  void send(model::Draft draft, std::string client_id);
  void hold_back(model::Draft draft, std::string client_id, double seconds);
  void keep(const std::string& for_account, const model::Draft& draft);
  void unkeep(const std::string& id);
  void upload_kept();
  // At exit: every held-back mail is kept on the machine, then sent; the worker is given its
  // settle time; drafts whose send or store succeeded meanwhile are taken off the machine.
  void flush();

  // The sentence for a backend failure in the interface language.
  std::string error_text(const backend::Error& error) const;
  // Whether the account host (when there is one) says someone is signed in.
  bool host_signed_in();

 private:
  void signed_out();
  void reset();
  void push(const model::Push& news);
  void toast(std::string text, bool error = false);
};

// The thread ids a keyboard command applies to: the open thread alone when `single`, else
// the selection in set order.
std::vector<std::string> key_threads(bool single, const std::set<std::string>& selected,
                                     const std::optional<std::string>& open_thread);

}  // namespace postiva::ui
