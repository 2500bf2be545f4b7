// The loopback callback server of a sign-in attempt: one connection at a time, the request
// line only, a short page in the user's language, and the outcome for the attempt.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "konto/handoff.h"
#include "handoff_internal.h"
#include "konto/http.h"
#include "plattform/chars.h"
#include "plattform/format.h"
#include "plattform/catalogue.h"
#include "plattform/utf8.h"

namespace konto::handoff {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view CONNECTED_TITLE = "Connected to Orbela";
constexpr std::string_view CONNECTED = "You can go back to {}.";
constexpr std::string_view CANCELLED_TITLE = "Sign-in cancelled";
constexpr std::string_view CANCELLED = "{} is not connected to Orbela. You can close this window.";
constexpr std::string_view FAILED_TITLE = "Sign-in failed";
constexpr std::string_view FAILED = "Orbela didn't send a sign-in. Please try again in {}.";

constexpr plattform::TextRow PAGE_TEXTS[] = {
    {CONNECTED_TITLE, "Mit Orbela verbunden", CONNECTED_TITLE, "Orbela'ya bağlandı", "Połączono z Orbela"},
    {CONNECTED, "Sie können zu {} zurückkehren.", CONNECTED, "{} uygulamasına geri dönebilirsiniz.",
     "Możesz wrócić do aplikacji {}."},
    {CANCELLED_TITLE, "Anmeldung abgebrochen", CANCELLED_TITLE, "Oturum açma iptal edildi", "Logowanie anulowane"},
    {CANCELLED, "{} ist nicht mit Orbela verbunden. Sie können dieses Fenster schließen.", CANCELLED,
     "{} Orbela'ya bağlı değil. Bu pencereyi kapatabilirsiniz.", "{} nie jest połączony z Orbela. Możesz zamknąć to okno."},
    {FAILED_TITLE, "Anmeldung fehlgeschlagen", FAILED_TITLE, "Oturum açılamadı", "Logowanie nie powiodło się"},
    {FAILED, "Orbela hat keine Anmeldung geschickt. Bitte versuchen Sie es in {} noch einmal.", FAILED,
     "Orbela oturum açma bilgisi göndermedi. Lütfen {} uygulamasında tekrar deneyin.",
     "Orbela nie przesłał logowania. Spróbuj ponownie w aplikacji {}."},
};

void send_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t w = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    done += static_cast<std::size_t>(w);
  }
}

// The request line: up to the first line feed, at most 8192 bytes, within the connection's
// own deadline; the cancel flag is looked at between short waits.
std::string request_line(int fd, Clock::time_point deadline, const std::atomic<bool>& cancel,
                         std::chrono::milliseconds slice) {
  std::string line;
  char buf[8192];
  while (line.size() < 8192 && line.find('\n') == std::string::npos) {
    if (cancel.load()) break;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    int pr = ::poll(&p, 1, static_cast<int>(std::min(left, slice).count()));
    if (pr < 0 && errno != EINTR) break;
    if (pr <= 0) continue;
    ssize_t r = ::recv(fd, buf, std::min<std::size_t>(sizeof buf, 8192 - line.size()), 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    line.append(buf, static_cast<std::size_t>(r));
  }
  if (auto nl = line.find('\n'); nl != std::string::npos) line.resize(nl + 1);
  if (!plattform::valid_utf8(line)) line.clear();
  return line;
}

}  // namespace

std::span<const plattform::TextRow> page_texts() noexcept { return PAGE_TEXTS; }

std::string response(std::string_view status, std::string_view title, std::string_view message, bool script) {
  std::string t = plattform::escape_markup(title), m = plattform::escape_markup(message);
  std::string body =
      "<!doctype html><html><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
      "<title>" + t + "</title>"
      "<body style=\"font:15px -apple-system,system-ui,'Segoe UI',sans-serif;display:grid;place-items:center;"
      "height:92vh;margin:0;color:#1B1F24;background:#F4F1EA\">"
      "<div style=\"text-align:center;padding:28px 32px;max-width:420px;background:#fff;border:1px solid #DDD9CF;"
      "border-radius:6px\">"
      "<div style=\"width:40px;height:40px;margin:0 auto 14px;border-radius:9px;background:#152641;color:#F4F1EA;"
      "font:700 22px/40px -apple-system,system-ui,sans-serif\">O</div>"
      "<h1 style=\"font-size:19px;font-weight:700;margin:0 0 6px\">" + t + "</h1>"
      "<p style=\"margin:0;color:#5B6475\">" + m + "</p></div>" +
      (script ? "<script>if(history.length>1){setTimeout(function(){history.back()},900)}</script>" : "") +
      "</body></html>";
  return "HTTP/1.1 " + std::string(status) + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\n"
         "Connection: close\r\n\r\n" + body;
}

std::optional<std::string> answer(std::string_view query, std::string_view key) {
  std::size_t start = 0;
  while (start <= query.size()) {
    auto amp = query.find('&', start);
    std::string_view piece = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    if (auto eq = piece.find('='); eq != std::string_view::npos && piece.substr(0, eq) == key)
      return http::decode(piece.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return std::nullopt;
}

Outcome wait(int listener, const std::string& state, const std::string& verifier, const Words& words,
             const std::atomic<bool>& cancel, std::chrono::milliseconds limit, const Timing& timing) {
  const auto start = Clock::now();
  static const plattform::Catalogue texts{PAGE_TEXTS};
  auto text = [&words](std::string_view key) { return texts.text(key, words.lang); };
  while (true) {
    if (Clock::now() - start >= limit) return {Outcome::Kind::TimedOut, {}, {}};
    if (cancel.load()) return {Outcome::Kind::Cancelled, {}, {}};
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // Sleep one poll interval, but never past the time limit.
      auto left = limit - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
      std::this_thread::sleep_for(std::max(std::chrono::milliseconds(1), std::min(timing.poll, left)));
      continue;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::string line = request_line(fd, Clock::now() + timing.connection, cancel, timing.poll);
    std::string target;
    {
      std::size_t i = 0, n = 0;
      auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
      while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        std::size_t b = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > b && ++n == 2) {
          target = line.substr(b, i - b);
          break;
        }
      }
    }
    auto q = target.find('?');
    std::string path = target.substr(0, q);
    std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);
    auto st = answer(query, "state");
    if (path != "/orbela-anmeldung" || !st || *st != state) {
      send_all(fd, response("404 Not Found", "", "", false));
      ::close(fd);
      continue;
    }
    Outcome out{Outcome::Kind::Cancelled, {}, {}};
    if (auto fehler = answer(query, "fehler")) {
      if (*fehler == "nicht_angemeldet") send_all(fd, response("200 OK", "", "", true));
      else send_all(fd, response("200 OK", text(CANCELLED_TITLE), plattform::fill(text(CANCELLED), {words.app}), true));
    } else if (auto ticket = answer(query, "ticket"); ticket && !ticket->empty() && ticket->size() < 512) {
      send_all(fd, response("200 OK", text(CONNECTED_TITLE), plattform::fill(text(CONNECTED), {words.app}), true));
      out = {Outcome::Kind::Ticket, *ticket, verifier};
    } else {
      send_all(fd, response("200 OK", text(FAILED_TITLE), plattform::fill(text(FAILED), {words.app}), true));
    }
    ::close(fd);
    return out;
  }
}

}  // namespace konto::handoff
