#pragma once
// The template circuits of the filter designer, one per method, type and
// order, drawn from the built-in parts with placeholder values. Each
// holds every part the design names exactly once (by designator), grounds,
// the free texts "In" and "Out" by its input and output, and for the
// op-amp methods the five-pin op-amp on the general-purpose model with one
// pair of +-15 V supplies.
//
// Input: pin 0 of RSOURCE (ladders), of R1 (low-pass op-amp) or C1
// (high-pass op-amp). Output: pin 0 of RLOAD, or pin 4 of the last op-amp.

#include <string>
#include <vector>

class TCSchematicManager;

namespace vel::testing {

inline constexpr int kTemplateMaxOrder = 18;

// The designator of the op-amp of section `k` (from 0).
std::string TemplateOpAmpName(int k);
// The op-amp count of a template of that order.
int TemplateOpAmpCount(int order);

void DrawFilterTemplate(TCSchematicManager& page, int method, int type, int order);

// Every template (methods 0 to 3, low- and high-pass, orders 1 to 18) saved
// into `folder` under the names the designer gives them; the names in
// writing order. Needs the built-in table started.
std::vector<std::string> WriteFilterTemplates(const std::string& folder);

}  // namespace vel::testing
