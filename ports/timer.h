/*
 * Declares an interface for main-thread timers, and a factory that makes each timer with its
 * interval and whether it starts ticking.
 */
#pragma once
#include <functional>
#include <memory>

namespace morvel {

// A main-thread timer; ticks every interval while enabled.
class Timer {
public:
  virtual ~Timer() = default;
  virtual void set_enabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
  virtual void set_interval(int ms) = 0;
  virtual int interval() const = 0;
  virtual void on_tick(std::function<void()> handler) = 0;
};

class TimerFactory {
public:
  virtual ~TimerFactory() = default;
  // The interval is in milliseconds, as in set_interval.
  virtual std::unique_ptr<Timer> create(int interval_ms, bool enabled) = 0;
};

}  // namespace morvel
