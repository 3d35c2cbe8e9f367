#pragma once
#include <string>

#include "parts/app/startup.h"
#include "parts/lists/list_files.h"
#include "parts/lists/list_page.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_platform.h"
#include "tests/fakes/temp_folder.h"

namespace morvel::testing {

// What a start in an application folder needs, on fakes.
struct StartupParts {
  explicit StartupParts(const std::string& folder)
      : pages{folder}, lists{folder, pages},
        ctx{folder, engine, dialogs, shell, adapters, clock, lists, pages} {}

  FakeEngineLibrary engine;
  FakeDialogs dialogs;
  FakeShellLauncher shell;
  FakeNetworkAdapters adapters;
  FakeClock clock;
  ListPages pages;
  ListFiles lists;
  StartupContext ctx;
};

// The same in a fresh folder of its own.
struct FreshFolder {
  TempFolder dir;
};
struct StartupFixture : FreshFolder, StartupParts {
  StartupFixture() : StartupParts(dir.path()) {}
};

}  // namespace morvel::testing
