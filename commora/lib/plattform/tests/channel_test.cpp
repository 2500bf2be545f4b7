#include "plattform/channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "testsupport/eventually.h"

using namespace plattform;
using namespace std::chrono_literals;

TEST(Channel, ManyProducersAndConsumersLoseAndDoubleNothing) {
  constexpr int producers = 8, consumers = 8, per_producer = 20'000;
  auto [tx, rx] = channel<int>();
  std::vector<std::atomic<int>> seen(producers * per_producer);
  std::vector<std::thread> threads;
  for (int p = 0; p < producers; ++p)
    threads.emplace_back([p, tx = tx] {
      for (int i = 0; i < per_producer; ++i) ASSERT_TRUE(tx.send(p * per_producer + i));
    });
  tx = Sender<int>();  // only the producers' copies keep the channel open
  std::atomic<int> total{0};
  for (int c = 0; c < consumers; ++c)
    threads.emplace_back([&, rx = rx] {
      while (auto r = rx.recv()) {
        seen[*r.value].fetch_add(1);
        total.fetch_add(1);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(total.load(), producers * per_producer);
  for (auto& s : seen) ASSERT_EQ(s.load(), 1);
}

TEST(Channel, ClosingTheSendingEndLetsReceiversDrainThenEnd) {
  auto [tx, rx] = channel<std::string>();
  tx.send("a");
  tx.send("b");
  tx.close();
  EXPECT_FALSE(tx.send("c"));
  EXPECT_EQ(*rx.recv().value, "a");
  EXPECT_EQ(*rx.try_recv().value, "b");
  EXPECT_EQ(rx.recv().status, RecvStatus::Closed);
  EXPECT_TRUE(rx.closed());
}

TEST(Channel, DroppingTheLastSenderWakesABlockedReceiver) {
  auto [tx, rx] = channel<int>();
  std::atomic<pid_t> waiter{0};
  std::thread t([rx = rx, &waiter] {
    waiter = ::gettid();
    EXPECT_EQ(rx.recv().status, RecvStatus::Closed);
  });
  EXPECT_TRUE(testsupport::eventually([&] { return waiter != 0 && testsupport::blocked(waiter); }));
  { Sender<int> gone = std::move(tx); }
  t.join();
}

TEST(Channel, ClosingTheReceivingEndIsSeenBySenders) {
  auto [tx, rx] = channel<int>();
  EXPECT_TRUE(tx.send(1));
  rx.close();
  EXPECT_TRUE(tx.closed());
  EXPECT_FALSE(tx.send(2));
  { Receiver<int> gone = std::move(rx); }
  EXPECT_FALSE(tx.send(3));
}

TEST(Channel, DroppingTheLastReceiverClosesForSenders) {
  auto [tx, rx] = channel<int>();
  { Receiver<int> gone = std::move(rx); }
  EXPECT_FALSE(tx.send(1));
}

TEST(Channel, TimedAndTryReceive) {
  auto ch = Channel<int>::make();
  EXPECT_EQ(ch.rx.try_recv().status, RecvStatus::Empty);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(ch.rx.recv_for(30ms).status, RecvStatus::Timeout);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, 30ms);
  const pid_t receiver = ::gettid();
  std::thread t([tx = ch.tx, receiver] {
    (void)testsupport::eventually([&] { return testsupport::blocked(receiver); });  // waiting in recv_for
    tx.send(7);
  });
  auto r = ch.rx.recv_for(5s);
  t.join();
  ASSERT_TRUE(r);
  EXPECT_EQ(*r.value, 7);
}
