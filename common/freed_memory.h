#pragma once

namespace morvel {

// Hands memory that was freed, but that the allocator keeps for later, back
// to the system. The allocator only gives back what lies at the top of its
// heap: after a burst of short-lived allocations (the start-up of the web
// panes and the engine) megabytes stay counted as the program's own while
// nothing uses them.
void return_freed_memory();

}  // namespace morvel
