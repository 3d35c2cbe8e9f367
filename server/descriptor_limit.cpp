/*
 * Lifts the soft descriptor limit to the hard one, doing nothing if the query fails or the limit
 * is already there; setrlimit's result is ignored.
 */
#include "server/descriptor_limit.h"

#include <sys/resource.h>

namespace morvel {

void raise_descriptor_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace morvel
