#pragma once
// A page view that stands for an open window and does nothing else.

#include "schematic/schematic_page_view.h"

namespace vel::testing {

class WindowedPageView final : public SchematicPageView {
 public:
  bool HasWindow() const override { return true; }
};

}  // namespace vel::testing
