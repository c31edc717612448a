/*
 * Keeps one process-wide table pointer in a function-local static, null until the first install;
 * getter and installer share it through one reference, without a lock.
 */
#include "schematic/records/bitmap_resources.h"

namespace vel {
namespace {

const BitmapResources*& Installed() {
  static const BitmapResources* resources = nullptr;
  return resources;
}

}  // namespace

const BitmapResources* GetBitmapResources() { return Installed(); }

const BitmapResources* InstallBitmapResources(const BitmapResources* resources) {
  const BitmapResources* previous = Installed();
  Installed() = resources;
  return previous;
}

}  // namespace vel
