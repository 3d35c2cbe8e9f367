#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gio/gio.h>

namespace morvel::testing {

// A service of the desktop played by the test on the session bus: it owns its
// name while the object lives and records the calls it gets. Calls are
// answered while the test runs the main loop (run_until).
class FakeBusService {
public:
  FakeBusService(const char* name, const char* path, const char* xml);
  virtual ~FakeBusService();
  FakeBusService(const FakeBusService&) = delete;
  FakeBusService& operator=(const FakeBusService&) = delete;

  bool owned() const { return owned_; }
  // "Method arg..." for every call, in order, and who made it.
  std::vector<std::string> calls;
  std::vector<std::string> callers;

protected:
  // Returns the reply's value (floating), or null for none.
  virtual GVariant* answer(const std::string& method, GVariant* parameters) = 0;
  virtual GVariant* property(const std::string& name) = 0;

private:
  static void acquired(GDBusConnection*, const char*, void* self);
  static void method(GDBusConnection*, const char*, const char*, const char*, const char* name,
                     GVariant* parameters, GDBusMethodInvocation* invocation,
                     void* self);
  static GVariant* get(GDBusConnection*, const char*, const char*, const char*,
                               const char* name, GError**, void* self);

  std::string path_;
  GDBusNodeInfo* info_ = nullptr;
  unsigned owner_ = 0;
  unsigned object_ = 0;
  GDBusConnection* bus_ = nullptr;
  bool owned_ = false;
};

// org.freedesktop.ScreenSaver: Inhibit hands out cookies 1, 2, ...
class FakeScreenSaver : public FakeBusService {
public:
  FakeScreenSaver();
  int count(const std::string& method) const;

protected:
  GVariant* answer(const std::string& method, GVariant* parameters) override;
  GVariant* property(const std::string&) override { return nullptr; }

private:
  std::uint32_t next_cookie_ = 1;
};

// org.kde.StatusNotifierWatcher with a host registered: it takes items.
class FakeStatusNotifierWatcher : public FakeBusService {
public:
  FakeStatusNotifierWatcher();

protected:
  GVariant* answer(const std::string& method, GVariant* parameters) override;
  GVariant* property(const std::string& name) override;
};

}  // namespace morvel::testing
