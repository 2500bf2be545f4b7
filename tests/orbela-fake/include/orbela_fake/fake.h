// The local fake of the Orbela service, as tests start and steer it: a child process on
// 127.0.0.1 with TLS from a throw-away authority, scripted answers and a request record.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace orbela_fake {

// The throw-away authority and the fake's certificate (made once per process with openssl).
struct Tls {
  std::filesystem::path ca;    // what curl is told to trust
  std::filesystem::path cert;  // for 127.0.0.1 and localhost
  std::filesystem::path key;
};
const Tls& tls();

// A loopback port bound but never listened on: every connection to it is refused, and no one
// else takes the port while this lives. Aborts the test program when no port is free.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  // "https://127.0.0.1:<port>".
  const std::string& base() const { return base_; }

 private:
  int fd_ = -1;
  std::string base_;
};

class Fake {
 public:
  // Starts the fake with TLS (or plain HTTP); aborts the test program when it cannot.
  explicit Fake(bool use_tls = true);
  ~Fake();
  Fake(const Fake&) = delete;
  Fake& operator=(const Fake&) = delete;

  // "https://127.0.0.1:<port>" (or "http://…").
  const std::string& base() const { return base_; }
  int port() const { return port_; }

  // One scripted answer (see orbela_fake.py for the keys).
  void script(const nlohmann::json& s);
  // Lets the answers scripted with {"hold": gate} go.
  void release(const std::string& gate);
  // Every request the service received so far, oldest first.
  nlohmann::json requests() const;
  // The requests to one path (without query), in order.
  nlohmann::json requests_to(const std::string& path) const;
  nlohmann::json state() const;
  void set_state(const nlohmann::json& values);
  void clear();

 private:
  nlohmann::json control(const std::string& method, const std::string& path,
                         const nlohmann::json& body) const;
  int pid_ = -1;
  int stdin_fd_ = -1;
  int port_ = 0;
  int control_port_ = 0;
  std::string base_;
};

}  // namespace orbela_fake
