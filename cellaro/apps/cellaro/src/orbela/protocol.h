// The file-store protocol as the cloud worker speaks it: one authorised request with its
// single retry after a refused token, the reading of file entries and refusals, and each
// job run to its answer. Blocking; worker thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "konto/http.h"
#include "konto/konto.h"
#include "orbela/orbela.h"

namespace orbela {

// The longest a single request may take, in seconds.
inline constexpr std::uint32_t MAX_TIME = 300;

// One authorised request to the account's server: the JSON of a 2xx answer (null when the
// body is no JSON), or the failure with its message for the user.
plattform::Result<nlohmann::json> call(konto::Konto& konto, std::string_view method, std::string_view path,
                                       const std::optional<std::string>& body, const konto::http::Headers& extra);

// The message for a refused answer.
std::string refusal(const konto::http::Response& r);

// A file entry of the store; none when "id" or "name" is not a text.
std::optional<Remote> remote(const nlohmann::json& j);

// Runs one job; an answer for the window, or none (account jobs answer through the
// account's own change callback).
std::optional<Done> work(konto::Konto& konto, Job job);

// The If-Match value of a version: "v7" in double quotes.
std::string if_match(std::uint64_t version);
// "/api/dateien/<id>/inhalt" with the id percent-encoded.
std::string content_path(std::string_view id);
// "/api/dateien?app=cellaro&name=<name>" with the name percent-encoded.
std::string new_file_path(std::string_view name);

// The copy reason of a refused update (412, 403 "nur_ansehen", 404).
std::optional<CopyReason> copy_reason(std::uint16_t status, const nlohmann::json& body);

}  // namespace orbela
