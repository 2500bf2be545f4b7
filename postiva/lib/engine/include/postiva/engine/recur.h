// Postiva's times against the user's wall clock in the system time zone: local date and time
// to an instant (also across daylight-saving gaps and overlaps), the start of a local day, and
// the starts of a repeating event.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <date/date.h>

#include "postiva/engine/model.h"

namespace postiva::recur {

// A calendar date with a time of day, without a zone.
using LocalTime = date::local_time<std::chrono::milliseconds>;

// The instant of a local date and time: the earlier of two in an overlap; in a gap, the same
// one hour later; 0 when that does not exist either.
model::Time from_local(LocalTime local);

// The local midnight that begins the day of `time` (01:00 on a day whose midnight is skipped).
model::Time day_start(model::Time time);

// The starts of the occurrences of a series that meet [from, to), in increasing order, at most
// 2000. `start` is the series' first start, `duration` each occurrence's length.
std::vector<model::Time> starts(model::Time start, std::int64_t duration, const model::Recurrence& rule,
                                model::Time from, model::Time to);

// The IANA name of the system's zone (TZ first); none when the system names none.
std::optional<std::string> zone_name();

// The system zone's offset from UTC at `at`, in whole minutes, positive east of Greenwich.
int utc_offset_minutes(model::Time at);

}  // namespace postiva::recur
