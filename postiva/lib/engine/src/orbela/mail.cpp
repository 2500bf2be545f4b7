// The mail operations (being written).
#include "engine/orbela/client.h"

namespace postiva::orbela {

namespace {
backend::Error mail_pending() { return backend::Error::failed("Das kann diese Fassung von Postiva noch nicht."); }
}  // namespace

backend::Result<model::Start> OrbelaBackend::start() { return backend::fail(mail_pending()); }
backend::Result<backend::Page> OrbelaBackend::threads(std::string_view, std::string_view, const backend::ListQuery&) { return backend::fail(mail_pending()); }
backend::Result<std::vector<model::Message>> OrbelaBackend::thread(std::string_view, std::string_view, std::string_view) { return backend::fail(mail_pending()); }
backend::Result<model::Body> OrbelaBackend::body(std::string_view) { return backend::fail(mail_pending()); }
backend::Result<backend::Bytes> OrbelaBackend::attachment(std::string_view, std::string_view) { return backend::fail(mail_pending()); }
backend::Result<backend::Bytes> OrbelaBackend::remote_image(std::string_view, std::string_view) { return backend::fail(mail_pending()); }
backend::Result<backend::Bytes> OrbelaBackend::original(std::string_view) { return backend::fail(mail_pending()); }
backend::Result<model::Count> OrbelaBackend::act(const model::Action&) { return backend::fail(mail_pending()); }
backend::Result<model::Draft> OrbelaBackend::draft(std::string_view) { return backend::fail(mail_pending()); }
backend::Result<void> OrbelaBackend::save_draft(const model::Draft&) { return backend::fail(mail_pending()); }
backend::Result<void> OrbelaBackend::delete_draft(std::string_view) { return backend::fail(mail_pending()); }
backend::Result<void> OrbelaBackend::send(const model::Draft&, std::string_view) { return backend::fail(mail_pending()); }
backend::Result<model::Draft> OrbelaBackend::cancel_send(std::string_view, std::string_view) { return backend::fail(mail_pending()); }
backend::Result<std::vector<model::Hit>> OrbelaBackend::search(std::string_view, const std::optional<std::string>&) { return backend::fail(mail_pending()); }
backend::Result<std::vector<model::Contact>> OrbelaBackend::contacts(std::string_view) { return backend::fail(mail_pending()); }

}  // namespace postiva::orbela
