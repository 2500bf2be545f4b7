// A throwaway IPP printer on a loopback port for print tests: answers the printer-attribute
// query, accepts one job and keeps the document bytes and the job's attributes. Needs no
// CUPS server, no root and no service discovery.
#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace print::testing {

// A listening socket on a free loopback port; the port goes to `port`.
inline int listen_on_loopback(int& port, int backlog) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  listen(fd, backlog);
  return fd;
}

class IppPrinter {
 public:
  IppPrinter() {
    fd_ = listen_on_loopback(port_, 4);
    thread_ = std::thread([this] { serve(); });
  }
  ~IppPrinter() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }

  std::string uri() const { return "ipp://127.0.0.1:" + std::to_string(port_) + "/ipp/print"; }
  std::string document() {
    std::lock_guard lock(mutex_);
    return document_;
  }
  std::string job_attributes() {  // test hook
    std::lock_guard lock(mutex_);
    return attributes_;
  }

 private:
  void serve() {
    while (!stop_) {
      http_t* client = httpAcceptConnection(fd_, 1);
      if (!client) return;
      while (!stop_ && handle(client)) {
      }
      httpClose(client);
    }
  }

  bool handle(http_t* client) {
    if (!httpWait(client, 5000)) return false;
    char resource[1024];
    http_state_t state = httpReadRequest(client, resource, sizeof resource);
    if (state != HTTP_STATE_POST) return false;
    http_status_t status;
    while ((status = httpUpdate(client)) == HTTP_STATUS_CONTINUE) {
    }
    if (status != HTTP_STATUS_OK) return false;
    if (httpGetExpect(client) == HTTP_STATUS_CONTINUE) httpWriteResponse(client, HTTP_STATUS_CONTINUE);
    ipp_t* request = ippNew();
    ipp_state_t ipp_state;
    while ((ipp_state = ippRead(client, request)) != IPP_STATE_DATA) {
      if (ipp_state == IPP_STATE_ERROR) {
        ippDelete(request);
        return false;
      }
    }
    ipp_t* response = ippNewResponse(request);
    const ipp_op_t op = ippGetOperation(request);
    ippSetStatusCode(response, IPP_STATUS_OK);
    if (op == IPP_OP_GET_PRINTER_ATTRIBUTES) {
      ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri().c_str());
      ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "Testdrucker");
      ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
      ippAddString(response, IPP_TAG_PRINTER, IPP_CONST_TAG(IPP_TAG_MIMETYPE), "document-format-supported", nullptr,
                   "application/pdf");
      static const int ops[] = {IPP_OP_PRINT_JOB, IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT,
                                IPP_OP_GET_PRINTER_ATTRIBUTES};
      ippAddIntegers(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "operations-supported", 4, ops);
      ippAddString(response, IPP_TAG_PRINTER, IPP_CONST_TAG(IPP_TAG_KEYWORD), "ipp-versions-supported", nullptr, "2.0");
    } else if (op == IPP_OP_CREATE_JOB || op == IPP_OP_PRINT_JOB || op == IPP_OP_SEND_DOCUMENT) {
      std::string attrs;
      for (ipp_attribute_t* a = ippFirstAttribute(request); a; a = ippNextAttribute(request)) {
        if (!ippGetName(a)) continue;
        char value[2048];
        ippAttributeString(a, value, sizeof value);
        attrs += std::string(ippGetName(a)) + "=" + value + "\n";
      }
      std::string data;
      char buffer[8192];
      ssize_t n;
      while ((n = httpRead2(client, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<std::size_t>(n));
      {
        std::lock_guard lock(mutex_);
        attributes_ += attrs;
        if (op != IPP_OP_CREATE_JOB) document_ += data;
      }
      ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 1);
      ippAddString(response, IPP_TAG_JOB, IPP_TAG_URI, "job-uri", nullptr, (uri() + "/1").c_str());
      ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
    } else {
      ippSetStatusCode(response, IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED);
    }
    if (httpGetState(client) != HTTP_STATE_POST_SEND) httpFlush(client);  // unread data
    httpClearFields(client);
    httpSetField(client, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    httpSetLength(client, ippLength(response));
    bool ok = httpWriteResponse(client, HTTP_STATUS_OK) == 0;
    ippSetState(response, IPP_STATE_IDLE);
    while (ok && (ipp_state = ippWrite(client, response)) != IPP_STATE_DATA) {
      if (ipp_state == IPP_STATE_ERROR) ok = false;
    }
    ippDelete(request);
    ippDelete(response);
    return ok;
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::string document_, attributes_;
};

// A print server that takes connections and never answers, as a hung CUPS does: point
// CUPS_SERVER at `address()`. Closing it ends every connection it holds.
class SilentServer {
 public:
  SilentServer() {
    fd_ = listen_on_loopback(port_, 8);
    thread_ = std::thread([this] {
      // Woken by the shutdown of the listening socket.
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, -1) <= 0 || stop_) return;
        int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        std::lock_guard lock(mutex_);
        clients_.push_back(client);
      }
    });
  }
  ~SilentServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
    for (int c : clients_) close(c);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  std::size_t connections() {  // test hook
    std::lock_guard lock(mutex_);
    return clients_.size();
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<int> clients_;
};

}  // namespace print::testing
