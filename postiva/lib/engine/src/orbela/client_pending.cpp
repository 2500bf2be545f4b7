// Operations whose requests are still to be written: each fails with a fixed sentence until
// its own file defines it (delete its line here then).
#include "engine/orbela/client.h"
#include "engine/orbela/wire.h"

namespace postiva::orbela {

namespace {
backend::Error pending_operation() {
  return backend::Error::failed("Das kann diese Fassung von Postiva noch nicht.");
}
}  // namespace

backend::Result<model::Upload> OrbelaBackend::upload(std::string_view, std::span<const std::uint8_t>) { return backend::fail(pending_operation()); }
backend::Result<model::Detected> OrbelaBackend::detect(std::string_view) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::connect(std::string_view, const std::optional<std::string>&) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::disconnect(std::string_view) { return backend::fail(pending_operation()); }
backend::Result<model::Folder> OrbelaBackend::create_folder(std::string_view, std::string_view) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::rename_folder(std::string_view, std::string_view, std::string_view) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::delete_folder(std::string_view, std::string_view) { return backend::fail(pending_operation()); }
backend::Result<model::Count> OrbelaBackend::empty_folder(std::string_view, std::string_view) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::save_signature(std::string_view, std::string_view) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::save_categories(const std::vector<model::Category>&) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::save_absence(std::string_view, const model::Absence&) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::save_rules(std::string_view, const std::vector<model::Rule>&) { return backend::fail(pending_operation()); }
backend::Result<model::Count> OrbelaBackend::run_rules(std::string_view) { return backend::fail(pending_operation()); }
backend::Result<std::vector<model::Calendar>> OrbelaBackend::calendars() { return backend::fail(pending_operation()); }
backend::Result<model::Calendar> OrbelaBackend::save_calendar(const model::Calendar&) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::delete_calendar(std::string_view) { return backend::fail(pending_operation()); }
backend::Result<std::vector<model::Event>> OrbelaBackend::events(model::Time, model::Time) { return backend::fail(pending_operation()); }
backend::Result<model::Event> OrbelaBackend::save_event(const model::Event&, model::Scope) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::delete_event(const model::Event&, model::Scope) { return backend::fail(pending_operation()); }
backend::Result<void> OrbelaBackend::answer(std::string_view, model::Response) { return backend::fail(pending_operation()); }
backend::Result<std::vector<model::Busy>> OrbelaBackend::busy(const std::vector<std::string>&, model::Time, model::Time) { return backend::fail(pending_operation()); }
backend::Result<std::optional<model::Push>> OrbelaBackend::wait(std::uint32_t) { return backend::fail(pending_operation()); }
model::Mailbox mailbox(const nlohmann::json&) { return {}; }

}  // namespace postiva::orbela
