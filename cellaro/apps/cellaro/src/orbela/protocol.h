// The cloud worker's jobs over the kit's file-store client: each job run to its answer.
// Blocking; worker thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "konto/dateien.h"
#include "konto/http.h"
#include "konto/konto.h"
#include "orbela/orbela.h"

namespace orbela {

// The program's store: its id; the kit's time limit, and its failures carry the kit's keys.
const konto::dateien::Store& store();

// The message for a refused answer.
std::string refusal(const konto::http::Response& r);

// Runs one job; an answer for the window, or none (account jobs answer through the
// account's own change callback).
std::optional<Done> work(konto::Konto& konto, Job job);

}  // namespace orbela
