#pragma once
// The bitmap resources that image objects load by number (pictures, their
// masks and their selected and highlighted looks). The application
// installs its table at start-up; tests install a double. Without one no
// resource is found.

#include <cstdint>

#include "platform/bitmap.h"

namespace vel {

class BitmapResources {
 public:
  virtual ~BitmapResources() = default;
  // Fills `picture` with resource `id`; false when there is no such resource.
  virtual bool Load(int32_t id, Bitmap& picture) const = 0;
};

// The installed table, or null.
const BitmapResources* GetBitmapResources();
// Installs `resources` (not owned; null removes it) and answers the previous one.
const BitmapResources* InstallBitmapResources(const BitmapResources* resources);

}  // namespace vel
