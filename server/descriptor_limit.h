#pragma once

namespace morvel {

// Raises this process's soft limit of open descriptors to its hard limit,
// so that the library server can hold thousands of connections (desktops
// start programs with a soft limit of 1024 and a far higher hard one, and
// leave raising it to the programs that need it). Quietly keeps the limit
// when it cannot be raised.
void raise_descriptor_limit();

}  // namespace morvel
