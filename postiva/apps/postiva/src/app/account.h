// The account thread: one account handle for the process, whose slow work (the company
// lookup, the start of a sign-in, signing out) runs in order on its own thread, so that no
// frame waits for it. The window sees it through ui::AccountHost.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "konto/konto.h"
#include "plattform/channel.h"
#include "plattform/lang.h"
#include "postiva/ui/services.h"

namespace app {

// The sentence of a failed lookup or company choice, by the account client's failure kind:
// shown as written, in English, whatever the interface language.
std::string lookup_problem(plattform::ErrorKind kind);

// A sign-in problem whose English sentence is its key, worded where the card draws it.
plattform::Error account_problem(plattform::ErrorKind kind, std::string sentence);

// The account state the window shows, read from the handle.
postiva::ui::Account account_of(const konto::Konto& konto);

// Carries out one command on the handle; the problem it leaves, if any.
std::optional<plattform::Error> carry_out(konto::Konto& konto, const postiva::ui::AccountCommand& command);

class Host final : public postiva::ui::AccountHost {
 public:
  // Takes the handle, sets its language and starts the thread; `wake` asks for a frame from
  // any thread. The thread ends, and is joined, when the host goes.
  Host(konto::Konto konto, plattform::Lang lang, std::function<void()> wake);
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  postiva::ui::Account status() override;
  std::optional<plattform::Error> problem() override;
  void send(postiva::ui::AccountCommand command) override;

  konto::Konto& konto() { return konto_; }

 private:
  void serve(plattform::Receiver<postiva::ui::AccountCommand> commands);

  konto::Konto konto_;
  std::function<void()> wake_;
  std::mutex problem_lock_;
  std::optional<plattform::Error> problem_;
  plattform::Sender<postiva::ui::AccountCommand> commands_;
  std::thread thread_;  // last: it uses everything above
};

}  // namespace app
