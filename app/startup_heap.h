#pragma once
// The heap the start-up fills, laid out in large pages where the system
// offers them. Starting fills several megabytes of fresh memory (libraries,
// menus, the view's picture, the window's backing store); on a virtual
// machine the first touch of each small page can cost more than the work
// done on it, and a large page is touched once for 512 small ones.

namespace vel {

// Grows the heap once by a reserve that large pages back, and lets the
// view-sized pictures come from it too. Call first thing in main(); where
// the platform has no such pages it changes nothing.
void PrepareStartupHeap();

// The same for the heap the allocator keeps for the calling thread: call
// first thing on a thread that fills megabytes of its own (the libraries'
// start). Where that heap cannot be found it changes nothing.
void PrepareStepThreadHeap();

}  // namespace vel
