// Multi-producer, multi-consumer channel between threads. Closing either end is seen by
// the other: senders learn that nobody listens, receivers drain what is left and then see
// the end. Dropping the last sender or the last receiver closes that end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace plattform {

enum class RecvStatus { Value, Empty, Timeout, Closed };

template <class T>
struct Received {
  RecvStatus status;
  std::optional<T> value;
  explicit operator bool() const { return status == RecvStatus::Value; }
};

namespace detail {
template <class T>
struct ChannelState {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<T> items;
  std::size_t senders = 0;
  std::size_t receivers = 0;
  bool send_closed = false;  // no further values will come
  bool recv_closed = false;  // nobody takes values any more
};
}  // namespace detail

template <class T>
class Sender;
template <class T>
class Receiver;

template <class T>
std::pair<Sender<T>, Receiver<T>> channel();

template <class T>
class Sender {
 public:
  Sender() = default;
  Sender(const Sender& o) : s_(o.s_) { attach(); }
  Sender(Sender&& o) noexcept : s_(std::move(o.s_)) {}
  Sender& operator=(Sender o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  ~Sender() { detach(); }

  // False when the receiving end is closed; the value is then dropped.
  bool send(T value) const {
    if (!s_) return false;
    {
      std::lock_guard lock(s_->mutex);
      if (s_->recv_closed || s_->send_closed) return false;
      s_->items.push_back(std::move(value));
    }
    s_->ready.notify_one();
    return true;
  }
  // Ends the stream for every sender; receivers still get what was sent before.
  void close() const {
    if (!s_) return;
    {
      std::lock_guard lock(s_->mutex);
      s_->send_closed = true;
    }
    s_->ready.notify_all();
  }
  bool closed() const {
    if (!s_) return true;
    std::lock_guard lock(s_->mutex);
    return s_->recv_closed || s_->send_closed;
  }

 private:
  friend std::pair<Sender<T>, Receiver<T>> channel<T>();
  explicit Sender(std::shared_ptr<detail::ChannelState<T>> s) : s_(std::move(s)) { attach(); }
  void attach() {
    if (!s_) return;
    std::lock_guard lock(s_->mutex);
    ++s_->senders;
  }
  void detach() {
    if (!s_) return;
    bool last;
    {
      std::lock_guard lock(s_->mutex);
      last = --s_->senders == 0;
      if (last) s_->send_closed = true;
    }
    if (last) s_->ready.notify_all();
    s_.reset();
  }
  std::shared_ptr<detail::ChannelState<T>> s_;
};

template <class T>
class Receiver {
 public:
  Receiver() = default;
  Receiver(const Receiver& o) : s_(o.s_) { attach(); }
  Receiver(Receiver&& o) noexcept : s_(std::move(o.s_)) {}
  Receiver& operator=(Receiver o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }
  ~Receiver() { detach(); }

  // Waits until a value arrives or the sending end is closed and drained.
  Received<T> recv() const { return wait_until(std::nullopt); }
  Received<T> recv_for(std::chrono::steady_clock::duration d) const {
    return wait_until(std::chrono::steady_clock::now() + d);
  }
  Received<T> try_recv() const {
    if (!s_) return {RecvStatus::Closed, std::nullopt};
    std::lock_guard lock(s_->mutex);
    return take_locked(RecvStatus::Empty);
  }
  // Tells senders that nobody listens any more; what is queued is dropped.
  void close() const {
    if (!s_) return;
    std::deque<T> dropped;
    {
      std::lock_guard lock(s_->mutex);
      s_->recv_closed = true;
      dropped.swap(s_->items);
    }
    s_->ready.notify_all();
  }
  bool closed() const {
    if (!s_) return true;
    std::lock_guard lock(s_->mutex);
    return s_->recv_closed || (s_->send_closed && s_->items.empty());
  }

 private:
  friend std::pair<Sender<T>, Receiver<T>> channel<T>();
  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> s) : s_(std::move(s)) { attach(); }
  Received<T> take_locked(RecvStatus when_empty) const {
    if (!s_->items.empty()) {
      Received<T> r{RecvStatus::Value, std::move(s_->items.front())};
      s_->items.pop_front();
      return r;
    }
    if (s_->send_closed || s_->recv_closed) return {RecvStatus::Closed, std::nullopt};
    return {when_empty, std::nullopt};
  }
  Received<T> wait_until(std::optional<std::chrono::steady_clock::time_point> deadline) const {
    if (!s_) return {RecvStatus::Closed, std::nullopt};
    std::unique_lock lock(s_->mutex);
    auto ready = [&] { return !s_->items.empty() || s_->send_closed || s_->recv_closed; };
    if (deadline) {
      if (!s_->ready.wait_until(lock, *deadline, ready)) return {RecvStatus::Timeout, std::nullopt};
    } else {
      s_->ready.wait(lock, ready);
    }
    return take_locked(RecvStatus::Timeout);
  }
  void attach() {
    if (!s_) return;
    std::lock_guard lock(s_->mutex);
    ++s_->receivers;
  }
  void detach() {
    if (!s_) return;
    std::deque<T> dropped;
    {
      std::lock_guard lock(s_->mutex);
      if (--s_->receivers == 0) {
        s_->recv_closed = true;
        dropped.swap(s_->items);
      }
    }
    s_.reset();
  }
  std::shared_ptr<detail::ChannelState<T>> s_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> channel() {
  auto s = std::make_shared<detail::ChannelState<T>>();
  return {Sender<T>(s), Receiver<T>(s)};
}

}  // namespace plattform

namespace plattform {
// Both ends of one channel, for owners that hand out copies of either end.
template <class T>
struct Channel {
  Sender<T> tx;
  Receiver<T> rx;
  static Channel make() {
    auto [s, r] = channel<T>();
    return Channel{std::move(s), std::move(r)};
  }
};
}  // namespace plattform
