// What the program hands its interface library: file dialogs, opening files and links,
// notifications, the account and the drafts kept on the machine. Every service may be absent.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/result.h"

namespace postiva::ui {

// The account as the interface sees it.
namespace account {
struct SignedOut {
  bool operator==(const SignedOut&) const = default;
};
struct LookingUp {
  bool operator==(const LookingUp&) const = default;
};
struct Choose {
  std::vector<std::string> companies;  // display names, in the lookup's order
  bool operator==(const Choose&) const = default;
};
struct SigningIn {
  bool in_app = false;  // handed to the platform app, not the browser
  bool operator==(const SigningIn&) const = default;
};
struct SignedIn {
  std::string name;
  std::string email;  // the account key: mailboxes and kept drafts belong to it
  std::string company;
  bool operator==(const SignedIn&) const = default;
};
}  // namespace account

using Account = std::variant<account::SignedOut, account::LookingUp, account::Choose, account::SigningIn,
                             account::SignedIn>;

namespace command {
struct UseEmail {
  std::string address;
  bool operator==(const UseEmail&) const = default;
};
struct ChooseCompany {
  std::size_t index = 0;
  bool operator==(const ChooseCompany&) const = default;
};
struct CancelSignIn {
  bool operator==(const CancelSignIn&) const = default;
};
struct SignInWithBrowser {
  bool operator==(const SignInWithBrowser&) const = default;
};
struct SignOut {
  bool operator==(const SignOut&) const = default;
};
}  // namespace command

using AccountCommand = std::variant<command::UseEmail, command::ChooseCompany, command::CancelSignIn,
                                    command::SignInWithBrowser, command::SignOut>;

// The account thread as the main thread reaches it; every call returns at once.
class AccountHost {
 public:
  virtual ~AccountHost() = default;
  virtual Account status() = 0;
  // The sign-in problem: its key is the English sentence of the kit's account texts, and the
  // card words it in the language of the moment.
  virtual std::optional<plattform::Error> problem() = 0;
  virtual void send(AccountCommand command) = 0;
};

// The e-mail address of a signed-in account, none otherwise.
std::optional<std::string> account_key(const Account& account);

// What reading an account's kept drafts found.
struct KeptDrafts {
  std::vector<model::Draft> drafts{};
  // The drafts of a damaged file that could not be read; none counted with `damaged` means the
  // file could not be read as a list at all (too large, cut short before the first draft, not
  // readable).
  std::size_t unreadable = 0;
  bool damaged = false;
  std::filesystem::path where{};  // where a damaged file is kept now
};

struct Services {
  std::function<std::vector<std::filesystem::path>()> pick_files;
  std::function<std::optional<std::filesystem::path>(const std::string& suggested)> save_file;
  // False when no program opened the file (none is set up for its type, say).
  std::function<bool(const std::filesystem::path&)> open_file;
  std::function<void(const std::string& link)> open_link;
  std::function<void(const std::string& title, const std::string& text)> notify;
  std::shared_ptr<AccountHost> account_host;
  std::function<plattform::Result<void>(const std::string& account, const std::vector<model::Draft>&)> keep_drafts;
  std::function<KeptDrafts(const std::string& account)> kept_drafts;
  float top_inset = 14;  // the system title bar leaves no buttons to make room for
};

}  // namespace postiva::ui
