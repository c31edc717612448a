#pragma once
// How the analysis cards write numbers and the texts a setup hands them.

#include <string>
#include <string_view>

namespace vel::netlist_cards {

// The round-trip form: the shortest text that reads back the same double.
std::string Number(double value);
// Option values, the distortion factor and the Fourier frequency are kept
// in single precision: the shortest text that rounds to the same float, so
// 1e-11 stays "10p".
std::string SingleNumber(double value);
// A typed value ("100meg", "5V") written with every digit it holds.
std::string NormalizedValue(std::string_view typed);
// The sweep keyword with its trailing blank; a kind outside 0 to 2 is the
// invalid-argument exception.
std::string SweepWord(int kind);
// The last point a linear sweep writes: half a step (times 0.99) past the
// stop in the sweep's direction, so the engine reaches the stop itself.
double WrittenStop(int kind, double stop, double step);
// True for a text that would break a card (CR, LF or another control
// character).
bool BreaksCard(std::string_view text);

}  // namespace vel::netlist_cards
