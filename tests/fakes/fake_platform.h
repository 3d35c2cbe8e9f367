/*
 * Fakes for the platform ports. Each fake returns public fields that a test sets, and records what
 * it was asked in vectors the test reads back. Time never passes on its own. A test ticks a
 * FakeTimer, runs the event pump, or calls a stored tray or channel handler itself.
 */
#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ports/clock.h"
#include "ports/engine_library.h"
#include "ports/event_pump.h"
#include "ports/instance_channel.h"
#include "ports/network_adapters.h"
#include "ports/power.h"
#include "ports/process_table.h"
#include "ports/shell_launcher.h"
#include "ports/timer.h"
#include "ports/tray.h"

namespace morvel::testing {

class FakeEngineLibrary : public EngineLibrary {
public:
  bool available() override { return present; }
  bool present = true;
};

class FakeClock : public Clock {
public:
  std::tm local_now() const override { return now; }
  std::int64_t now_ms() const override { return ms; }
  // random_unit always gives `random` (0.0 unless set), so a test fixes any choice drawn from it.
  double random_unit() override { return random; }
  std::tm now{};
  std::int64_t ms = 1'700'000'000'000;
  double random = 0.0;
};

class FakeNetworkAdapters : public NetworkAdapters {
public:
  std::vector<NetworkAdapter> list() const override { return adapters; }
  std::vector<NetworkAdapter> adapters;
};

class FakeShellLauncher : public ShellLauncher {
public:
  bool open_uri(const std::string& uri) override { opened.push_back(uri); return ok; }
  // The path and each argument are joined by single spaces into one line of `started`. An argument
  // containing spaces cannot be told apart from two arguments.
  bool start_program(const std::string& path, const std::vector<std::string>& args) override {
    std::string line = path;
    for (const auto& a : args) line += " " + a;
    started.push_back(line);
    return ok;
  }
  bool open_folder(const std::string& folder) override { folders.push_back(folder); return ok; }

  std::vector<std::string> opened, started, folders;
  bool ok = true;
};

class FakeProcessTable : public ProcessTable {
public:
  std::vector<ProcessInfo> list() const override { return processes; }
  // Every attempt is recorded, refused or not. Only when can_terminate is set are the entries with
  // that pid removed, so a later list() no longer shows the process.
  bool terminate(int pid) override {
    terminated.push_back(pid);
    if (!can_terminate) return false;
    std::erase_if(processes, [pid](const ProcessInfo& p) { return p.pid == pid; });
    return true;
  }
  std::vector<ProcessInfo> processes;
  std::vector<int> terminated;
  bool can_terminate = true;
};

class FakeTray : public Tray {
public:
  void add(const std::string& text) override { shown = true; tooltip = text; }
  // The tooltip is kept after removal, so a test still reads the last text shown.
  void remove() override { shown = false; }
  void set_tip(const std::string& t) override { tooltip = t; }
  void balloon(const std::string& title, const std::string& text) override {
    balloons.push_back(title + " " + text);
  }
  bool available() const override { return has_area; }
  // The click handlers are only stored. A test simulates a click by calling `left` or `right`.
  void on_left_click(std::function<void()> h) override { left = std::move(h); }
  void on_right_click(std::function<void()> h) override { right = std::move(h); }

  bool shown = false;
  bool has_area = true;
  std::string tooltip;
  std::vector<std::string> balloons;
  std::function<void()> left, right;
};

class FakeInstanceChannel : public InstanceChannel {
public:
  bool other_running() override { return other; }
  HandOffAnswer send(const std::string& command) override {
    sent.push_back(command);
    // Without another running copy, the result is NotTaken whatever `answer` holds. The command is
    // recorded either way.
    return other ? answer : HandOffAnswer::NotTaken;
  }
  // Serving always succeeds. A test plays a command from another copy by calling `handler`.
  bool serve(std::function<HandOffAnswer(const std::string&)> on_command) override {
    handler = std::move(on_command);
    return true;
  }
  bool other = false;
  // The running copy's answer: NotTaken when it does not answer (stopped,
  // busy), NotRecorded when its list cannot be written.
  HandOffAnswer answer = HandOffAnswer::Taken;
  std::vector<std::string> sent;
  std::function<HandOffAnswer(const std::string&)> handler;
};

class FakePower : public Power {
public:
  // Each request's force flag is recorded, even when power-off is refused.
  bool power_off(bool force) override { requests.push_back(force); return allowed; }
  std::vector<bool> requests;
  bool allowed = true;   // false: refused, as logind does without authorisation
};

class FakeEventPump : public EventPump {
public:
  // Every call is counted. The pending work is moved out and cleared before it runs, so it runs
  // once, and any work it stores in `pending` waits for the next call.
  void run_pending() override {
    ++runs;
    if (pending) {
      auto work = std::move(pending);
      pending = nullptr;
      work();
    }
  }
  int runs = 0;
  std::function<void()> pending;  // work that "was waiting" in the event queue
};

// Timers driven tick by tick by the test.
class FakeTimer : public Timer {
public:
  FakeTimer(int interval_ms, bool on) : interval_(interval_ms), enabled_(on) {}
  void set_enabled(bool on) override { enabled_ = on; }
  bool enabled() const override { return enabled_; }
  void set_interval(int ms) override { interval_ = ms; }
  int interval() const override { return interval_; }
  void on_tick(std::function<void()> handler) override { handler_ = std::move(handler); }
  // One tick, only while enabled (as a real timer would fire).
  bool tick() {
    if (!enabled_ || !handler_) return false;
    handler_();
    return true;
  }

private:
  int interval_;
  bool enabled_;
  std::function<void()> handler_;
};

class FakeTimerFactory : public TimerFactory {
public:
  std::unique_ptr<Timer> create(int interval_ms, bool enabled) override {
    auto timer = std::make_unique<FakeTimer>(interval_ms, enabled);
    // `created` keeps plain pointers in creation order. The caller owns each timer, so a pointer
    // stays valid only as long as the caller keeps that timer.
    created.push_back(timer.get());
    return timer;
  }
  std::vector<FakeTimer*> created;
};

}  // namespace morvel::testing
