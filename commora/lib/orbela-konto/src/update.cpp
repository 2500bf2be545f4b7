// The update check: one GET of the feed, the first "fassung" and its version, and the
// comparison with the running release.
#include "konto/update.h"

#include <charconv>
#include <cstdlib>
#include <thread>

#include "konto/http.h"
#include "text.h"

namespace konto::update {

std::optional<Version> parts(std::string_view t) {
  t = plattform::trim(t);
  Version v{0, 0, 0, 0};
  std::size_t n = 0, start = 0;
  while (true) {
    auto dot = t.find('.', start);
    std::string_view piece = t.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (n == 4) return std::nullopt;
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty() || piece.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint32_t x = 0;
    auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), x);
    if (ec != std::errc() || p != piece.data() + piece.size()) return std::nullopt;
    v[n++] = x;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (n < 2) return std::nullopt;
  return v;
}

std::optional<std::string> offered_in(std::string_view feed) {
  auto at = feed.find("fassung");
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t i = at + 7;
  while (i < feed.size() && (feed[i] == '"' || feed[i] == '\'' || feed[i] == ':' || feed[i] == '=' || plattform::ascii_space(feed[i])))
    ++i;
  std::size_t b = i;
  while (i < feed.size() && ((feed[i] >= '0' && feed[i] <= '9') || feed[i] == '.')) ++i;
  std::string run(feed.substr(b, i - b));
  if (!parts(run)) return std::nullopt;
  return run;
}

std::optional<std::string> look(const std::string& feed, const std::string& label) {
  auto r = http::request("GET", feed, {}, std::nullopt, label, 20);
  if (!r || r->status < 200 || r->status > 299) return std::nullopt;
  return offered_in(plattform::repair_utf8(r->body));
}

bool newer(std::string_view own, std::string_view offered) {
  auto a = parts(own), b = parts(offered);
  return a && b && *a < *b;
}

Check Check::start_as(std::string own, std::string feed, std::string label, std::function<void()> wake) {
  if (!parts(own) || std::getenv("TARVOLO_KEINE_UPDATES")) return Check{};
  auto [tx, rx] = plattform::channel<std::optional<std::string>>();
  Check c;
  c.receiver = std::move(rx);
  c.own = std::move(own);
  try {
    c.thread = std::jthread([tx = std::move(tx), feed = std::move(feed), label = std::move(label), wake = std::move(wake)] {
      if (tx.send(look(feed, label)) && wake) wake();
    });
  } catch (const std::system_error&) {
    // No thread, no check: the window simply shows no update.
    c.receiver.reset();
  }
  return c;
}

std::optional<std::pair<std::string, std::string>> Check::newer() {
  if (receiver) {
    if (auto got = receiver->try_recv()) {
      offered = std::move(*got.value);
      receiver.reset();
    }
  }
  if (!own || !offered) return std::nullopt;
  if (!update::newer(*own, *offered)) return std::nullopt;
  return std::pair{*own, *offered};
}

}  // namespace konto::update
