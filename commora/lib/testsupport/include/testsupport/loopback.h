// Loopback sockets for tests and benchmarks of local servers: a non-blocking listener on a
// free port, and a client that connects to it.
#pragma once

namespace testsupport {

// Listens on 127.0.0.1 at a port the system picks; closed when it goes.
struct Listener {
  int fd = -1;
  int port = 0;
  Listener();
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
};

// A connected socket to 127.0.0.1:port, or -1.
int connect_to(int port);

}  // namespace testsupport
