// Connecting a mailbox of another provider: detection once per address when the field is left,
// the connect job that alone receives the password, and the two answers.
#include <cstring>
#include <string>
#include <utility>

#include "plattform/chars.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/settings/settings.h"

namespace postiva::ui::settings {

namespace {

std::string trimmed(std::string_view s) { return std::string(plattform::trim(s)); }

// ASCII letters without their case, everything else byte for byte.
bool same_address(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (low(a[i]) != low(b[i])) return false;
  }
  return true;
}

}  // namespace

void wipe(std::string& secret) {
  // Through a volatile pointer, so that the stores are not dropped as dead.
  volatile char* p = secret.data();
  for (std::size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

void detection_step(MailApp& app, State& s, bool focused, bool changed) {
  const std::string address = trimmed(s.connect_email);
  if (changed && address != s.detected_for) s.detected.reset();
  if (focused || address == s.detected_for || !model::Person::parse(address)) return;
  s.detected_for = address;
  s.detected.reset();
  s.connect_error.reset();
  app.worker.run([address](backend::Backend& b) { return Answer{answer::Detection{address, b.detect(address)}}; });
}

bool can_connect(const State& s) {
  if (s.connect_busy || !s.detected || !s.detected->allowed) return false;
  if (s.detected->microsoft) return s.detected->microsoft_connected;
  return !s.connect_password.empty();
}

void connect(MailApp& app, State& s) {
  if (!can_connect(s)) return;
  s.connect_busy = true;
  s.connect_error.reset();
  std::optional<std::string> password;
  if (!s.detected->microsoft) password = s.connect_password;
  // The card's copy goes at once; the job's own is wiped once the service has it.
  wipe(s.connect_password);
  app.worker.run([address = trimmed(s.connect_email), password = std::move(password),
                  key = app.account](backend::Backend& b) mutable {
    auto result = b.connect(address, password);
    if (password) wipe(*password);
    return Answer{answer::Connected{std::move(result), key}};
  });
}

void cancel_connect(State& s) {
  s.connect_open = false;
  wipe(s.connect_password);
  s.connect_error.reset();
}

void detected(MailApp& app, const std::string& address, const backend::Result<model::Detected>& result) {
  if (!app.settings) return;
  State& s = *app.settings;
  if (!same_address(address, trimmed(s.connect_email))) return;
  if (result) {
    s.detected = *result;
    s.connect_error.reset();
  } else {
    s.detected.reset();
    s.connect_error = result.error();
  }
}

void connected(MailApp& app, const backend::Result<void>& result) {
  if (!app.settings) return;
  State& s = *app.settings;
  s.connect_busy = false;
  if (!result) {
    s.connect_error = result.error();
    return;
  }
  s.connect_error.reset();
  s.connect_open = false;
  s.connect_email.clear();
  wipe(s.connect_password);
  s.detected.reset();
}

}  // namespace postiva::ui::settings
