#pragma once
// The system's font configuration read on a second thread while the
// program starts. Reading it (the configuration files, the font caches)
// takes several milliseconds, and the first text the window measures would
// otherwise wait for it; the window's building before that needs no fonts,
// so the two can overlap.

namespace vel {

// Starts reading the font configuration on a thread of its own. Call
// before anything uses fonts; where the font library cannot be found
// nothing starts and fonts are read when first used, as without this.
void StartFontWarmUp();

// Waits until the reading started above has ended (at once when none was
// started). Call before the first text is measured or drawn: the toolkit
// would otherwise read the configuration a second time beside it.
void FinishFontWarmUp();

}  // namespace vel
