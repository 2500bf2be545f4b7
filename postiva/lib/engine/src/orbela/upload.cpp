// Attachment uploads: one file as a multipart form to "/api/mail/uploads".
#include "postiva/engine/orbela/upload.h"

#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/wire.h"

namespace postiva::orbela {

std::string form_name(std::string_view file_name) {
  std::string out(file_name);
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '"') c = '_';
  return out;
}

std::string upload_body(std::string_view boundary, std::string_view file_name, std::span<const std::uint8_t> content) {
  std::string body;
  body.reserve(content.size() + 256 + file_name.size() + 2 * boundary.size());
  body += "--";
  body += boundary;
  body += "\r\nContent-Disposition: form-data; name=\"datei\"; filename=\"";
  body += form_name(file_name);
  body += "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
  body.append(reinterpret_cast<const char*>(content.data()), content.size());
  body += "\r\n--";
  body += boundary;
  body += "--\r\n";
  return body;
}

backend::Result<model::Upload> OrbelaBackend::upload(std::string_view file_name,
                                                     std::span<const std::uint8_t> bytes) {
  // A boundary of its own for every upload, so uploads running side by side never share one.
  std::string boundary = "----postiva" + model::new_id();
  std::string body = upload_body(boundary, file_name, bytes);
  std::string url = address("/api/mail/uploads");
  std::string content_type = "content-type: multipart/form-data; boundary=" + boundary;
  // After a refused token the same body goes again with the renewed one.
  auto answer = call([&](Agent& agent, const std::string& authorization) {
    return agent.perform(Request{"POST", url, {"Authorization: " + authorization, content_type}, body});
  });
  if (!answer) return backend::fail(answer.error());
  if (auto ok = check(answer->status, answer->body); !ok) return backend::fail(ok.error());
  nlohmann::json value = read_json(answer->body).value_or(nullptr);
  model::Upload upload{text(value, "id"), text(value, "name"), 0};
  if (value.is_object()) {
    if (auto it = value.find("groesse"); it != value.end()) upload.size = count(*it);
  }
  // The draft refers to the file by its id alone: without one the attachment would be lost
  // when the mail is sent, so the user hears of it now.
  if (upload.id.empty()) return backend::fail(backend::failed(std::string(UNEXPECTED)));
  return upload;
}

}  // namespace postiva::orbela
