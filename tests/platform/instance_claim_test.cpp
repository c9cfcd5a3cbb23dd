#include "platform/x11/instance_claim.h"

#include "platform/x11/real_platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

namespace korrimo {
namespace {

// One client of the display with its own connection, as a copy of the
// program started beside others.
struct Client {
  Client() : conn(xcb_connect(nullptr, &screen)) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screen; ++i) xcb_screen_next(&it);
    root = it.data->root;
  }
  ~Client() { xcb_disconnect(conn); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  int screen = 0;
  xcb_connection_t* conn;
  xcb_window_t root = 0;
};

TEST(InstanceClaim, OfCopiesAskingAtTheSameMomentExactlyOneGetsIt) {
  constexpr int kCopies = 6;
  for (int round = 0; round < 20; ++round) {
    const QByteArray name = "KORRIMO_TEST_RACE_" + QByteArray::number(round);
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kCopies; ++i) clients.push_back(std::make_unique<Client>());
    std::atomic<int> winners = 0;
    std::latch start(kCopies);
    std::vector<std::thread> threads;
    for (auto& client : clients) {
      threads.emplace_back([&, c = client.get()] {
        start.arrive_and_wait();
        if (x11::ClaimSelection(c->conn, c->root, name)) ++winners;
      });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(winners, 1) << "round " << round;
  }
}

TEST(InstanceClaim, TheClaimIsHeldUntilItsHoldersConnectionCloses) {
  const QByteArray name = "KORRIMO_TEST_HELD";
  auto first = std::make_unique<Client>();
  ASSERT_TRUE(x11::ClaimSelection(first->conn, first->root, name));
  Client second;
  EXPECT_FALSE(x11::ClaimSelection(second.conn, second.root, name));
  EXPECT_FALSE(x11::ClaimSelection(second.conn, second.root, name));
  first.reset();  // the running copy ends
  // The server takes the closed connection's selection back in its own time:
  // the claim succeeds once it has.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool claimed = false;
  while (!claimed && std::chrono::steady_clock::now() < until) {
    claimed = x11::ClaimSelection(second.conn, second.root, name);
    if (!claimed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(claimed);
}

TEST(InstanceClaim, TheProgramClaimsItsPlaceOnceOnItsDisplay) {
  RealPlatform platform;
  EXPECT_TRUE(platform.ClaimInstance());
  EXPECT_FALSE(platform.ClaimInstance());  // as a second copy would be told
}

}  // namespace
}  // namespace korrimo
