#pragma once
#include <cstdio>
#include <cstdlib>

// A property every input must keep; a broken one is a finding (the input is
// saved by libFuzzer as a crash).
#define FUZZ_PROPERTY(condition)                                                     \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__,    \
                   __LINE__);                                                        \
      std::abort();                                                                  \
    }                                                                                \
  } while (0)
