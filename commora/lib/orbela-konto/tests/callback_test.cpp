// The loopback callback server: paths and states, the pages in four languages, ticket
// limits, decoding, and that neither a slow client nor an idle wait outlives cancel or
// the time limit.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <iterator>
#include <thread>

#include "../src/handoff_internal.h"
#include "konto/handoff.h"
#include "plattform/chars.h"
#include "testsupport/eventually.h"
#include "testsupport/loopback.h"

namespace konto::handoff {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using testsupport::connect_to;
using testsupport::Listener;

// Sends one request line and reads the whole answer.
std::string call(int port, const std::string& line) {
  int fd = connect_to(port);
  if (fd < 0) return "<no connection>";
  ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
  std::string out;
  char buf[4096];
  ssize_t r;
  while ((r = ::recv(fd, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(r));
  ::close(fd);
  return out;
}

std::string status_line(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

struct Server {
  Listener l;
  std::atomic<bool> cancel{false};
  std::atomic<pid_t> thread{0};
  std::future<Outcome> outcome;
  Server(Words words = {"Cellaro", plattform::Lang::En}, std::chrono::milliseconds limit = 10s,
         Timing timing = {}) {
    outcome = std::async(std::launch::async, [this, words, limit, timing] {
      thread = ::gettid();
      return wait(l.fd, "S", "V", words, cancel, limit, timing);
    });
  }
  // Waits until the server sleeps in its wait for the next event.
  bool waiting() {
    return testsupport::eventually([&] { return thread != 0 && testsupport::blocked(thread); });
  }
  ~Server() {
    cancel = true;
    if (outcome.valid()) outcome.wait();
  }
  bool done() { return outcome.wait_for(0s) == std::future_status::ready; }
};

TEST(Callback, TicketWithTheRightStateEndsWithTheConnectedPage) {
  Server s;
  auto a = call(s.l.port, "GET /orbela-anmeldung?state=S&ticket=T HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(status_line(a), "HTTP/1.1 200 OK");
  EXPECT_NE(a.find("<title>Connected to Orbela</title>"), std::string::npos);
  EXPECT_NE(a.find("<p style=\"margin:0;color:#5B6475\">You can go back to Cellaro.</p>"), std::string::npos);
  EXPECT_NE(a.find("<script>if(history.length>1){setTimeout(function(){history.back()},900)}</script>"), std::string::npos);
  EXPECT_EQ(s.outcome.get(), (Outcome{Outcome::Kind::Ticket, "T", "V"}));
}

TEST(Callback, WrongPathsAndStatesGet404AndWaitingGoesOn) {
  Server s;
  for (const char* line : {"GET /orbela-anmeldung?state=X&ticket=T HTTP/1.1\r\n",
                           "GET /orbela-anmeldung/?state=S&ticket=T HTTP/1.1\r\n",
                           "GET /other?state=S&ticket=T HTTP/1.1\r\n",
                           "GET /orbela-anmeldung?st%61te=S&ticket=T HTTP/1.1\r\n",
                           "GET /orbela-anmeldung?ticket=T HTTP/1.1\r\n",
                           "\xff\xfe /orbela-anmeldung?state=S&ticket=T HTTP/1.1\r\n",
                           "GET\r\n"}) {
    auto a = call(s.l.port, line);
    EXPECT_EQ(status_line(a), "HTTP/1.1 404 Not Found") << line;
    EXPECT_NE(a.find("<title></title>"), std::string::npos);
    EXPECT_EQ(a.find("<script>"), std::string::npos);
    EXPECT_FALSE(s.done());
  }
  auto a = call(s.l.port, "GET /orbela-anmeldung?state=%53&ticket=%41+b HTTP/1.1\r\n");
  EXPECT_EQ(status_line(a), "HTTP/1.1 200 OK");
  EXPECT_EQ(s.outcome.get().ticket, "A+b");
}

TEST(Callback, FehlerComesFirstAndNichtAngemeldetShowsAnEmptyPage) {
  {
    Server s;
    auto a = call(s.l.port, "GET /orbela-anmeldung?state=S&ticket=T&fehler=abgelehnt HTTP/1.1\r\n");
    EXPECT_NE(a.find("<title>Sign-in cancelled</title>"), std::string::npos);
    EXPECT_NE(a.find("Cellaro is not connected to Orbela. You can close this window."), std::string::npos);
    EXPECT_EQ(s.outcome.get().kind, Outcome::Kind::Cancelled);
  }
  {
    Server s;
    auto a = call(s.l.port, "GET /orbela-anmeldung?state=S&fehler=nicht_angemeldet HTTP/1.1\r\n");
    EXPECT_EQ(status_line(a), "HTTP/1.1 200 OK");
    EXPECT_NE(a.find("<title></title>"), std::string::npos);
    EXPECT_NE(a.find("history.back()"), std::string::npos);
    EXPECT_EQ(s.outcome.get().kind, Outcome::Kind::Cancelled);
  }
}

TEST(Callback, TicketLengthLimits) {
  struct Case { std::string ticket; Outcome::Kind kind; };
  for (const auto& c : std::vector<Case>{{std::string(511, 'x'), Outcome::Kind::Ticket},
                                         {std::string(512, 'x'), Outcome::Kind::Cancelled},
                                         {"", Outcome::Kind::Cancelled}}) {
    Server s;
    auto a = call(s.l.port, "GET /orbela-anmeldung?state=S&ticket=" + c.ticket + " HTTP/1.1\r\n");
    EXPECT_EQ(status_line(a), "HTTP/1.1 200 OK");
    EXPECT_EQ(s.outcome.get().kind, c.kind) << c.ticket.size();
    if (c.kind == Outcome::Kind::Cancelled) {
      EXPECT_NE(a.find("<title>Sign-in failed</title>"), std::string::npos);
    }
  }
}

TEST(Callback, PagesInFourLanguages) {
  struct Case { plattform::Lang lang; const char* title; const char* message; };
  for (const auto& c : std::vector<Case>{
           {plattform::Lang::De, "Mit Orbela verbunden", "Sie können zu Penmoro zurückkehren."},
           {plattform::Lang::En, "Connected to Orbela", "You can go back to Penmoro."},
           {plattform::Lang::Tr, nullptr, nullptr},
           {plattform::Lang::Pl, "Połączono z Orbela", "Możesz wrócić do aplikacji Penmoro."}}) {
    Server s(Words{"Penmoro", c.lang});
    auto a = call(s.l.port, "GET /orbela-anmeldung?state=S&ticket=T HTTP/1.1\r\n");
    if (c.lang == plattform::Lang::Tr) {
      // The apostrophe is written as an entity, as the one markup escape writes it.
      EXPECT_NE(a.find("<title>Orbela&#39;ya bağlandı</title>"), std::string::npos);
      EXPECT_NE(a.find("Penmoro uygulamasına geri dönebilirsiniz."), std::string::npos);
    } else {
      EXPECT_NE(a.find(std::string("<title>") + c.title + "</title>"), std::string::npos) << c.title;
      EXPECT_NE(a.find(c.message), std::string::npos);
    }
  }
}

TEST(Callback, PageTextsAreACompleteTable) {
  EXPECT_EQ(plattform::catalogue_faults(page_texts()), std::vector<std::string>{});
  for (const plattform::TextRow& r : page_texts()) EXPECT_EQ(r.en, r.key);
}

TEST(Callback, ResponseHeadersAndEscaping) {
  auto r = response("200 OK", "<b>&", "\"x\"", false);
  auto split = r.find("\r\n\r\n");
  ASSERT_NE(split, std::string::npos);
  std::string body = r.substr(split + 4);
  EXPECT_EQ(r.substr(0, split),
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close");
  EXPECT_NE(body.find("<title>&lt;b&gt;&amp;</title>"), std::string::npos);
  EXPECT_NE(body.find("&quot;x&quot;"), std::string::npos);
  EXPECT_EQ(body.find("<script>"), std::string::npos);
  EXPECT_EQ(plattform::escape_markup("a&<>\"'"), "a&amp;&lt;&gt;&quot;&#39;");
}

TEST(Callback, QueryValues) {
  EXPECT_EQ(answer("a=1&b=%41&c", "b"), "A");
  EXPECT_EQ(answer("a=1&a=2", "a"), "1");
  EXPECT_EQ(answer("c&d=", "c"), std::nullopt);
  EXPECT_EQ(answer("c&d=", "d"), "");
  EXPECT_EQ(answer("st%61te=S", "state"), std::nullopt);
  EXPECT_EQ(answer("x=a=b", "x"), "a=b");
}

TEST(Callback, ASilentClientIsCutAtItsDeadlineAndWaitingGoesOn) {
  Timing t;
  t.connection = 300ms;
  Server s({"Cellaro", plattform::Lang::En}, 10s, t);
  int silent = connect_to(s.l.port);
  auto start = Clock::now();
  std::string out;
  char buf[4096];
  ssize_t r;
  while ((r = ::recv(silent, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(r));
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_EQ(status_line(out), "HTTP/1.1 404 Not Found");
  ::close(silent);
  // A client that trickles bytes cannot stretch it either: it sends one byte every 100 ms for
  // up to 5 s, half the whole wait, and the answer comes while it still sends.
  int slow = connect_to(s.l.port);
  bool answered = false;
  for (int i = 0; i < 50 && !answered; ++i) {
    ::send(slow, "G", 1, MSG_NOSIGNAL);
    pollfd p{slow, POLLIN, 0};
    answered = ::poll(&p, 1, 100) > 0;  // the trickle's pace, cut short by the answer
  }
  EXPECT_TRUE(answered);
  out.clear();
  while ((r = ::recv(slow, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(r));
  EXPECT_EQ(status_line(out), "HTTP/1.1 404 Not Found");
  ::close(slow);
  EXPECT_FALSE(s.done());
  EXPECT_EQ(status_line(call(s.l.port, "GET /orbela-anmeldung?state=S&ticket=T HTTP/1.1\r\n")), "HTTP/1.1 200 OK");
  EXPECT_EQ(s.outcome.get().kind, Outcome::Kind::Ticket);
}

// How soon is timed in bench/orbela_konto; here the cancel, not the 10-second limit, ends it.
TEST(Callback, CancelEndsTheWaitIdleAndWhileServing) {
  {
    Server s;
    ASSERT_TRUE(s.waiting());
    auto start = Clock::now();
    s.cancel = true;
    EXPECT_EQ(s.outcome.get().kind, Outcome::Kind::Cancelled);
    EXPECT_LT(Clock::now() - start, 5s);
  }
  {
    Server s;
    const auto open_files = [] {
      return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{});
    };
    const auto before = open_files();
    int silent = connect_to(s.l.port);
    // The server took the connection (one more open file than the client's) and reads from it.
    ASSERT_TRUE(testsupport::eventually([&] { return open_files() >= before + 2; }));
    ASSERT_TRUE(s.waiting());
    auto start = Clock::now();
    s.cancel = true;
    EXPECT_EQ(s.outcome.get().kind, Outcome::Kind::Cancelled);
    EXPECT_LT(Clock::now() - start, 5s);
    ::close(silent);
  }
}

TEST(Callback, TimeLimitWinsEvenWithAConnectionWaiting) {
  Listener l;
  std::atomic<bool> cancel{false};
  int waiting = connect_to(l.port);
  const std::string line = "GET /orbela-anmeldung?state=S&ticket=T HTTP/1.1\r\n";
  ::send(waiting, line.data(), line.size(), MSG_NOSIGNAL);
  auto start = Clock::now();
  EXPECT_EQ(wait(l.fd, "S", "V", {"C", plattform::Lang::En}, cancel, 0ms).kind, Outcome::Kind::TimedOut);
  EXPECT_EQ(wait(l.fd, "S", "V", {"C", plattform::Lang::En}, cancel, 100ms).kind, Outcome::Kind::Ticket);
  ::close(waiting);
  start = Clock::now();
  Listener idle;
  EXPECT_EQ(wait(idle.fd, "S", "V", {"C", plattform::Lang::En}, cancel, 200ms).kind, Outcome::Kind::TimedOut);
  EXPECT_LT(Clock::now() - start, 400ms);
}

}  // namespace
}  // namespace konto::handoff
