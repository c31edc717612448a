#pragma once
// Peak memory of one piece of work, measured in a child process so that
// neither earlier tests nor the work's freed memory in this process blur
// the figure.

#include <functional>

namespace vel::testing {

// Runs `work` in a forked child and answers by how many KiB the child's
// peak resident memory rose above what it held when the work began; -1
// when the child failed, threw or did not end within five minutes.
long ChildPeakGrowthKiB(const std::function<void()>& work);

}  // namespace vel::testing
