#pragma once
// The end of the program's process once the program is closed: its files
// are saved and its windows gone by then, and what is left (the toolkit's
// and the libraries' own teardown, freeing memory block by block) gives
// nothing the kernel does not take back at once when the process ends.

namespace vel {

// Flushes the standard streams and ends the process with `code` without
// running the teardown. Sanitized builds return instead: their leak check
// runs in that teardown.
void EndProcessBeforeTeardown(int code);

}  // namespace vel
