// The update check of a document window: one look at the update feed on a background
// thread, and whether it offers a release newer than the running one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "plattform/channel.h"

namespace konto::update {

// The feed on the maker's download server for this platform; a setting may name another.
inline constexpr std::string_view DEFAULT_FEED = "https://download.orbela.cloud/orbela/download/linux/tarvolo-linux.xml";

// The suite's download page on the same server.
inline constexpr std::string_view DOWNLOAD_PAGE = "https://download.orbela.cloud/orbela/download/tarvolo";

using Version = std::array<std::uint32_t, 4>;

// Two to four dotted decimal numbers (each may start with "+"), filled up with 0.
std::optional<Version> parts(std::string_view text);
// The version after the first "fassung" in the feed, when it reads as one.
std::optional<std::string> offered_in(std::string_view feed);

// One look at the feed: the version it offers, none when it can't be had or read. Blocking
// (at most 20 seconds).
std::optional<std::string> look(const std::string& feed, const std::string& label);
// Whether `offered` reads as a release after `own`.
bool newer(std::string_view own, std::string_view offered);

struct Check {
  // The look at the feed; joined when the check goes (a look ends within its time limit),
  // after the receiver, so that an answer for a check that is going wakes nobody.
  std::jthread thread;
  std::optional<plattform::Receiver<std::optional<std::string>>> receiver;
  std::optional<std::string> own;
  std::optional<std::string> offered;

  // Starts the check on a thread of its own unless TARVOLO_KEINE_UPDATES is set or `own`
  // is no version; `wake` runs on that thread once the answer was delivered.
  static Check start_as(std::string own, std::string feed, std::string label, std::function<void()> wake);
  // (own, offered) when a newer release is offered. Never blocks.
  std::optional<std::pair<std::string, std::string>> newer();
};

}  // namespace konto::update
