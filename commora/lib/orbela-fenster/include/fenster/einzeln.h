// One running instance per program, user and display: a second start hands its files to the running
// one over a local socket in a private folder and exits. Only peers of our own uid are heard.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fenster/host.h"
#include "plattform/result.h"

namespace fenster::einzeln {

class Instanz;

struct Start {
  bool uebergeben = false;            // a running instance took the files: exit now
  std::unique_ptr<Instanz> instanz;   // otherwise we are the running instance
};

// Hands paths (made absolute) to a running instance of the program on the same display, or
// becomes it. wecken is called from the listening thread whenever files arrive. The folder is
// runtime_dir()/"orbela-fenster-<display key>", created 0700: a start on another display or
// session of the same user is an instance of its own, never a window it cannot see. A folder
// or socket of another uid is refused.
plattform::Result<Start> starte(std::string_view programm, const std::vector<std::string>& pfade,
                                std::function<void()> wecken);
plattform::Result<Start> starte(const std::filesystem::path& ordner, std::string_view programm,
                                const std::vector<std::string>& pfade, std::function<void()> wecken);

// The listening side of the running instance.
class Instanz {
 public:
  ~Instanz();
  Instanz(const Instanz&) = delete;
  Instanz& operator=(const Instanz&) = delete;

  // Files handed over since the last call, in arrival order.
  std::vector<std::string> nimm();
  // The same as open-document events, for the host's event source.
  std::vector<host::Ereignis> ereignisse();

  const std::filesystem::path& socket_pfad() const { return pfad_; }  // test hook

 private:
  friend plattform::Result<Start> starte(const std::filesystem::path&, std::string_view,
                                         const std::vector<std::string>&, std::function<void()>);
  Instanz(int fd, std::filesystem::path pfad, std::function<void()> wecken);
  void lauschen();

  int fd_ = -1;
  int stop_[2] = {-1, -1};  // self-pipe that ends the listening thread
  std::filesystem::path pfad_;
  std::function<void()> wecken_;
  std::mutex mutex_;
  std::vector<std::string> pfade_;
  std::thread thread_;
};

}  // namespace fenster::einzeln
