// Child processes started from an argument vector (never through a shell), with optional
// standard input, captured output, a time-out, and always reaped.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "plattform/result.h"

namespace plattform {

struct ProcessOptions {
  std::optional<std::string> input;           // written to standard input, then closed
  std::chrono::milliseconds timeout{30'000};  // the child is killed after this
  std::optional<std::string> cwd;
  std::vector<std::string> env_set;           // "NAME=value" added to the environment
  std::size_t max_output = 64u << 20;         // per stream; more is a TooLarge error
};

struct ProcessOutput {
  int exit_code = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
  bool ok() const { return exit_code == 0; }
};

// argv[0] is looked up in PATH when it holds no '/'. A missing program is NotFound, a
// time-out is Timeout (the child is killed and reaped); a non-zero exit is not an error.
Result<ProcessOutput> run_process(const std::vector<std::string>& argv,
                                  const ProcessOptions& options = {});

// Starts a child that runs on its own (a browser, a viewer): standard streams go to
// /dev/null and the child is reaped by a detached waiter. Only spawn failures are errors.
Result<void> spawn_detached(const std::vector<std::string>& argv);

}  // namespace plattform
