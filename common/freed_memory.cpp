/*
 * Asks glibc's malloc_trim to release free heap memory, keeping no padding.
 */
#include "common/freed_memory.h"

#include <malloc.h>

namespace morvel {

void return_freed_memory() { malloc_trim(0); }

}  // namespace morvel
