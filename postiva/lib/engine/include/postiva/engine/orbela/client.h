// The backend over the Orbela mail and calendar service: every operation is one or two HTTPS
// requests with JSON bodies, signed in through the user's account handle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "postiva/engine/backend.h"
#include "postiva/engine/orbela/connection.h"
#include "konto/konto.h"

namespace postiva::orbela {

// The service's calendar route; its events and free times lie below it.
inline constexpr std::string_view CALENDARS = "/api/kalender";

// What the news stream keeps open between calls of `wait`; its own code defines it.
struct Stream;

// Given the agent and the "Authorization" header value, sends one request and reads its answer.
using Step = std::function<plattform::Result<Answer>(Agent&, const std::string& authorization)>;

// The account's failure to give a token as the error it means (SignedOut, Unavailable, Failed).
backend::Error account_failure_of(const plattform::Error& failure);

class OrbelaBackend final : public backend::Backend {
 public:
  // Never fails; reads the program's name and version from the handle once, for the user agent.
  explicit OrbelaBackend(konto::Konto konto);
  ~OrbelaBackend() override;
  OrbelaBackend(const OrbelaBackend&) = delete;
  OrbelaBackend& operator=(const OrbelaBackend&) = delete;

  // [SECTION] Requests
  // The server in front of `path` (which begins with "/").
  std::string address(std::string_view path) const;
  // One authorised request: a token from the account, one renewed attempt after a 401.
  backend::Result<Answer> call(const Step& step);
  // A status outside 200..299 as the error it means.
  static backend::Result<void> check(std::uint16_t status, std::string_view body);
  // A transport failure as the error it means (always Unavailable).
  static backend::Error offline(const plattform::Error& failure);
  // GET of file content.
  backend::Result<backend::Bytes> bytes(std::string_view path);
  // GET of a JSON answer; an answer that is not JSON fails.
  backend::Result<nlohmann::json> get(std::string_view path);
  // "DELETE", "PATCH", "PUT" by exact name, POST for any other; an answer that is not JSON
  // (an empty one too) gives null.
  backend::Result<nlohmann::json> send_json(std::string_view method, std::string_view path,
                                            const nlohmann::json& value);

  konto::Konto& konto() { return konto_; }

  // [SECTION] Backend
  std::unique_ptr<backend::Backend> fork() override;
  backend::Result<model::Start> start() override;
  bool calendars_apart() const override { return true; }
  backend::Result<model::Start> start_without_calendars() override;
  backend::Result<backend::Page> threads(std::string_view mailbox_id, std::string_view folder,
                                         const backend::ListQuery& query) override;
  backend::Result<std::vector<model::Message>> thread(std::string_view mailbox_id, std::string_view thread_id,
                                                      std::string_view folder) override;
  backend::Result<model::Body> body(std::string_view message_id) override;
  backend::Result<backend::Bytes> attachment(std::string_view message_id, std::string_view attachment_id) override;
  backend::Result<backend::Bytes> remote_image(std::string_view message_id, std::string_view address) override;
  backend::Result<backend::Bytes> original(std::string_view message_id) override;
  backend::Result<model::Count> act(const model::Action& action) override;
  backend::Result<model::Upload> upload(std::string_view file_name, std::span<const std::uint8_t> bytes) override;
  backend::Result<model::Draft> draft(std::string_view draft_id) override;
  backend::Result<void> save_draft(const model::Draft& draft) override;
  backend::Result<void> delete_draft(std::string_view draft_id) override;
  backend::Result<void> send(const model::Draft& draft, std::string_view client_id) override;
  backend::Result<model::Draft> cancel_send(std::string_view mailbox_id, std::string_view message_id) override;
  backend::Result<model::Detected> detect(std::string_view address) override;
  backend::Result<void> connect(std::string_view address, const std::optional<std::string>& password) override;
  backend::Result<void> disconnect(std::string_view mailbox_id) override;
  backend::Result<std::vector<model::Hit>> search(std::string_view text,
                                                  const std::optional<std::string>& mailbox_id) override;
  backend::Result<std::vector<model::Contact>> contacts(std::string_view typed) override;
  backend::Result<model::Folder> create_folder(std::string_view mailbox_id, std::string_view name) override;
  backend::Result<void> rename_folder(std::string_view mailbox_id, std::string_view folder,
                                      std::string_view name) override;
  backend::Result<void> delete_folder(std::string_view mailbox_id, std::string_view folder) override;
  backend::Result<model::Count> empty_folder(std::string_view mailbox_id, std::string_view folder) override;
  backend::Result<void> save_signature(std::string_view mailbox_id, std::string_view signature) override;
  backend::Result<void> save_categories(const std::vector<model::Category>& categories) override;
  backend::Result<void> save_absence(std::string_view mailbox_id, const model::Absence& absence) override;
  backend::Result<void> save_rules(std::string_view mailbox_id, const std::vector<model::Rule>& rules) override;
  backend::Result<model::Count> run_rules(std::string_view mailbox_id) override;
  backend::Result<std::vector<model::Calendar>> calendars() override;
  backend::Result<model::Calendar> save_calendar(const model::Calendar& calendar) override;
  backend::Result<void> delete_calendar(std::string_view calendar_id) override;
  backend::Result<std::vector<model::Event>> events(model::Time from, model::Time to) override;
  backend::Result<model::Event> save_event(const model::Event& event, model::Scope scope) override;
  backend::Result<void> delete_event(const model::Event& event, model::Scope scope) override;
  backend::Result<void> answer(std::string_view event_id, model::Response response) override;
  backend::Result<std::vector<model::Busy>> busy(const std::vector<std::string>& addresses, model::Time from,
                                                 model::Time to) override;
  backend::Result<std::optional<model::Push>> wait(std::uint32_t seconds) override;

 private:
  Agent agent_;
  konto::Konto konto_;
  // The open news stream; none when made. Shared only to erase its type: never copied.
  std::shared_ptr<Stream> stream_;
};

}  // namespace postiva::orbela
