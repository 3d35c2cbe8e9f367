#include "adapters/linux/unix_instance_channel.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/descriptors.h"

namespace morvel::testing {
namespace {

// Runs the main loop until done() or a generous deadline.
bool pump_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

// Sends from another thread (as a second process would) while this thread
// serves; the receiver's answer (NotTaken when the command did not arrive).
HandOffAnswer answer_to(UnixInstanceChannel& sender, const std::string& command,
                        const std::vector<std::string>& received) {
  const std::size_t before = received.size();
  auto sent = std::async(std::launch::async, [&] { return sender.send(command); });
  const bool arrived = pump_until([&] { return received.size() > before; });
  const HandOffAnswer answer = sent.get();
  return arrived ? answer : HandOffAnswer::NotTaken;
}

// True when the receiver took the command.
bool hand_over(UnixInstanceChannel& sender, const std::string& command,
               const std::vector<std::string>& received) {
  return answer_to(sender, command, received) == HandOffAnswer::Taken;
}

// A raw client socket to the channel, as a hostile or stalled peer holds one.
int raw_connection(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// True once the receiver has closed its end of the connection.
bool closed_by_receiver(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) != 1) return false;
  char byte = 0;
  return recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

std::string length_header(std::uint32_t size) {
  return {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
          static_cast<char>(size >> 8), static_cast<char>(size)};
}

TEST(UnixInstanceChannel, ASecondCopySeesTheFirstAndItsCommandsArriveWhole) {
  TempFolder dir;
  UnixInstanceChannel first(dir.path());
  std::vector<std::string> received;
  ASSERT_FALSE(first.other_running());
  ASSERT_TRUE(first.serve([&](const std::string& c) { received.push_back(c); return HandOffAnswer::Taken; }));

  UnixInstanceChannel second(dir.path());
  EXPECT_TRUE(second.other_running());
  EXPECT_FALSE(second.serve([](const std::string&) { return HandOffAnswer::Taken; }));

  const std::string commands[] = {"\"/home/u/My Videos/第一集 a b.mkv\"", "",
                                  "http://media.test/v.mp4/", std::string(200000, 'x') + "尾"};
  for (const std::string& command : commands) {
    ASSERT_TRUE(hand_over(second, command, received)) << command.substr(0, 40);
    EXPECT_EQ(received.back(), command);
  }
  // The probes of other_running() delivered nothing.
  EXPECT_EQ(received.size(), std::size(commands));
}

TEST(UnixInstanceChannel, AConnectionThatStallsIsClosedAfterItsTimeOut) {
  TempFolder dir;
  UnixInstanceChannel channel(dir.path(), {.timeout_ms = 200, .max_connections = 16});
  std::vector<std::string> received;
  ASSERT_TRUE(channel.serve([&](const std::string& c) { received.push_back(c); return HandOffAnswer::Taken; }));
  // Silent; a length cut short; a text cut short.
  const std::string sent_before_stall[] = {"", length_header(10).substr(0, 2),
                                           length_header(10) + "abc"};
  for (const std::string& bytes : sent_before_stall) {
    const int fd = raw_connection(channel.socket_path());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    EXPECT_TRUE(pump_until([&] { return closed_by_receiver(fd); })) << bytes.size();
    EXPECT_TRUE(pump_until([&] { return channel.open_connections() == 0; }));
    close(fd);
  }
  EXPECT_TRUE(received.empty());
  // The channel still serves.
  UnixInstanceChannel sender(dir.path());
  ASSERT_TRUE(hand_over(sender, "/m/after.mkv", received));
  EXPECT_EQ(received, std::vector<std::string>{"/m/after.mkv"});
}

TEST(UnixInstanceChannel, AClaimedLengthReservesNothingBeforeItsBytesCome) {
  TempFolder dir;
  UnixInstanceChannel channel(dir.path());
  std::vector<std::string> received;
  ASSERT_TRUE(channel.serve([&](const std::string& c) { received.push_back(c); return HandOffAnswer::Taken; }));
  const int fd = raw_connection(channel.socket_path());
  ASSERT_GE(fd, 0);
  // Claims 1 MiB, sends 1000 bytes of it.
  const std::string start = length_header(1 << 20) + std::string(1000, 'x');
  ASSERT_EQ(send(fd, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
  ASSERT_TRUE(pump_until([&] { return channel.held_bytes() >= 1000; }));
  for (int i = 0; i < 20; ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_LT(channel.held_bytes(), std::size_t{64} << 10);
  EXPECT_EQ(channel.open_connections(), 1u);
  close(fd);
  EXPECT_TRUE(pump_until([&] { return channel.open_connections() == 0; }));
  EXPECT_TRUE(received.empty());
}

TEST(UnixInstanceChannel, ConnectionsBeyondTheBoundAreClosedAtOnce) {
  TempFolder dir;
  UnixInstanceChannel channel(dir.path(), {.timeout_ms = 60000, .max_connections = 4});
  std::vector<std::string> received;
  ASSERT_TRUE(channel.serve([&](const std::string& c) { received.push_back(c); return HandOffAnswer::Taken; }));
  std::vector<int> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(raw_connection(channel.socket_path()));
    ASSERT_TRUE(pump_until([&] { return channel.open_connections() == held.size(); }));
  }
  std::vector<int> extra;
  for (int i = 0; i < 6; ++i) extra.push_back(raw_connection(channel.socket_path()));
  for (int fd : extra) {
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(pump_until([&] { return closed_by_receiver(fd); }));
    close(fd);
  }
  EXPECT_EQ(channel.open_connections(), 4u);
  for (int fd : held) EXPECT_FALSE(closed_by_receiver(fd));
  // Once the held ones go, a command gets through again.
  for (int fd : held) close(fd);
  ASSERT_TRUE(pump_until([&] { return channel.open_connections() == 0; }));
  UnixInstanceChannel sender(dir.path());
  ASSERT_TRUE(hand_over(sender, "/m/b.mkv", received));
  EXPECT_EQ(received, std::vector<std::string>{"/m/b.mkv"});
}

// With no descriptor left the channel cannot take a connection: it waits and
// tries again (one warning, not one per turn of the loop), and takes the
// waiting command once descriptors are free.
TEST(UnixInstanceChannel, OutOfDescriptorsItWaitsAndThenTakesTheCommand) {
  TempFolder dir;
  UnixInstanceChannel channel(dir.path());
  std::vector<std::string> received;
  ASSERT_TRUE(channel.serve([&](const std::string& c) { received.push_back(c); return HandOffAnswer::Taken; }));
  const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, channel.socket_path().c_str());
  const std::string command = "/m/c.mkv";
  int warnings = 0;
  {
    WarningCount count;
    DescriptorShortage shortage;
    ASSERT_TRUE(shortage.active());
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string message = length_header(static_cast<std::uint32_t>(command.size())) + command;
    ASSERT_EQ(write(client, message.data(), message.size()), static_cast<ssize_t>(message.size()));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    pump_until([&] { return std::chrono::steady_clock::now() > until; });
    warnings = count.count();
  }
  EXPECT_TRUE(pump_until([&] { return !received.empty(); }));
  close(client);
  EXPECT_GE(warnings, 1);
  EXPECT_LE(warnings, 2);
  EXPECT_EQ(received, std::vector<std::string>{command});
}

TEST(UnixInstanceChannel, ASocketLeftByACrashedCopyIsReplaced) {
  TempFolder dir;
  {
    // A copy that died without removing its socket file.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = dir.file(kChannelName);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    close(fd);
  }
  UnixInstanceChannel next(dir.path());
  EXPECT_FALSE(next.other_running());
  EXPECT_EQ(UnixInstanceChannel(dir.path()).send("lost"), HandOffAnswer::NotTaken);
  std::vector<std::string> received;
  ASSERT_TRUE(next.serve([&](const std::string& c) { received.push_back(c); return HandOffAnswer::Taken; }));
  UnixInstanceChannel sender(dir.path());
  ASSERT_TRUE(hand_over(sender, "/m/a.mkv", received));
  EXPECT_EQ(received, std::vector<std::string>{"/m/a.mkv"});
}

TEST(UnixInstanceChannel, TheSocketGoesWithItsServer) {
  TempFolder dir;
  {
    UnixInstanceChannel served(dir.path());
    ASSERT_TRUE(served.serve([](const std::string&) { return HandOffAnswer::Taken; }));
    EXPECT_EQ(access(served.socket_path().c_str(), F_OK), 0);
  }
  EXPECT_NE(access(dir.file(kChannelName).c_str(), F_OK), 0);
  EXPECT_FALSE(UnixInstanceChannel(dir.path()).other_running());
}

TEST(UnixInstanceChannel, TheDefaultFolderIsTheUsersOwnAndClosedToOthers) {
  const std::string folder = default_channel_folder();
  ASSERT_FALSE(folder.empty());
  struct stat st {};
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_EQ(st.st_mode & 077, 0u);
}

// The answer comes once the window has handled the command (its record
// stored), and says what it did: taken, not taken, or played but not
// recorded; a sender that gave up waiting has its command dropped, so it is
// never both reported failed and played.
TEST(UnixInstanceChannel, TheAnswerComesAfterTheCommandIsHandledAndSaysWhetherItWasTaken) {
  TempFolder dir;
  UnixInstanceChannel channel(dir.path());
  std::vector<std::string> received;
  HandOffAnswer answer = HandOffAnswer::Taken;
  ASSERT_TRUE(channel.serve([&](const std::string& c) {
    received.push_back(c);
    dir.write("stored.txt", c);   // the record the window writes before answering
    return answer;
  }));
  UnixInstanceChannel sender(dir.path());
  const std::size_t before = received.size();
  auto sent = std::async(std::launch::async, [&] {
    const HandOffAnswer got = sender.send("/m/a.mkv");
    return std::make_pair(got, dir.read("stored.txt"));   // what was stored when the answer came
  });
  ASSERT_TRUE(pump_until([&] { return received.size() > before; }));
  const auto [taken, stored] = sent.get();
  EXPECT_EQ(taken, HandOffAnswer::Taken);
  EXPECT_EQ(stored, "/m/a.mkv");

  for (const HandOffAnswer given : {HandOffAnswer::NotTaken, HandOffAnswer::NotRecorded}) {
    answer = given;
    EXPECT_EQ(answer_to(sender, "/m/b.mkv", received), given);
    EXPECT_EQ(received.back(), "/m/b.mkv");
  }

  // A receiver that does not run its loop (stopped, busy) within the sender's
  // wait: the sender reports failure, and the command is not played later.
  UnixInstanceChannel impatient(dir.path(), {.timeout_ms = 5000, .max_connections = 16,
                                             .answer_wait_ms = 100});
  EXPECT_EQ(impatient.send("/m/late.mkv"), HandOffAnswer::NotTaken);
  for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_TRUE(pump_until([&] { return channel.open_connections() == 0; }));
  EXPECT_EQ(received.back(), "/m/b.mkv");
}

// A running copy of an older version answers only "1" or "0": both keep
// their meaning; a byte no version sends is no success.
TEST(UnixInstanceChannel, TheAnswersOfAnOlderRunningCopyKeepTheirMeaning) {
  TempFolder dir;
  const std::string path = dir.file(kChannelName);
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(server, 4), 0);
  struct Case { char byte; HandOffAnswer answer; };
  const Case cases[] = {{'1', HandOffAnswer::Taken},
                        {'0', HandOffAnswer::NotTaken},
                        {'x', HandOffAnswer::NotTaken}};
  for (const Case& c : cases) {
    UnixInstanceChannel sender(dir.path());
    auto sent = std::async(std::launch::async, [&] { return sender.send("/m/a.mkv"); });
    const int peer = accept(server, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    char header[4 + 8];
    std::size_t got = 0;
    while (got < sizeof header) {
      const ssize_t n = recv(peer, header + got, sizeof header - got, 0);
      ASSERT_GT(n, 0);
      got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(std::string(header + 4, 8), "/m/a.mkv");
    ASSERT_EQ(send(peer, &c.byte, 1, 0), 1);
    EXPECT_EQ(sent.get(), c.answer) << c.byte;
    close(peer);
  }
  close(server);
}

TEST(UnixInstanceChannel, AFallbackFolderMadeByAnotherUserOrALinkIsRefusedForASafeOne) {
  TempFolder dir;
  const std::string temp = dir.file("tmp");
  const std::string cache = dir.file("cache");
  std::filesystem::create_directory(temp);
  const std::string fallback = temp + "/morvel-" + std::to_string(getuid());
  const auto folder_is_safe = [](const std::string& folder) {
    struct stat st {};
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
  };

  // No runtime folder: the temporary one, made private.
  EXPECT_EQ(channel_folder({"", temp, cache}), fallback);
  EXPECT_TRUE(folder_is_safe(fallback));
  // A runtime folder open to others is not used.
  const std::string runtime = dir.file("runtime");
  std::filesystem::create_directory(runtime);
  chmod(runtime.c_str(), 0755);
  EXPECT_EQ(channel_folder({runtime, temp, cache}), fallback);
  std::filesystem::remove(fallback);

  // Made in advance: a link to a folder of ours, and (when the test may
  // give it away) a folder of another user, open to all.
  std::filesystem::create_directory_symlink(runtime, fallback);
  EXPECT_EQ(channel_folder({"", temp, cache}), cache + "/morvel-channel");
  EXPECT_TRUE(folder_is_safe(cache + "/morvel-channel"));
  std::filesystem::remove(fallback);
  if (getuid() == 0) {
    std::filesystem::create_directory(fallback);
    chmod(fallback.c_str(), 0777);
    ASSERT_EQ(chown(fallback.c_str(), 65534, 65534), 0);
    EXPECT_EQ(channel_folder({"", temp, cache}), cache + "/morvel-channel");
  }
  // Nowhere safe: no channel.
  EXPECT_EQ(channel_folder({"", temp, ""}), getuid() == 0 ? "" : fallback);
}

}  // namespace
}  // namespace morvel::testing
