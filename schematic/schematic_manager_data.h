#pragma once
// The settings of one page: its page data, number, view state (viewport
// origin, scroll position, extent, zoom and zoom centre) and the graph that
// graph commands address, plus the list of the page's objects in drawing
// order (later objects are drawn over earlier ones and win the hit test).
//
// File form, in order: the page data (in place), int32 page number, one
// byte view-attached flag, viewport origin, scroll position, extent (two
// int32 each), the zoom as a raw float32, zoom centre (two int32), the
// active graph name. The objects are written by the page manager after it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/geometry.h"
#include "schematic/records/schematic_page_data.h"

class TCSchematicObject;
class SchematicPageView;

class TCSchematicManagerData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSchematicManagerData)
 public:
  static constexpr vel::Size kDefaultPageExtent{1024, 1024};
  static constexpr float kDefaultZoom = 1.0f;
  static inline const std::string kDefaultActiveGraphName = "W1";

  TCSchematicManagerData();
  // Frees the objects still held; the page manager normally deletes them
  // itself first, clearing its own references as it goes.
  ~TCSchematicManagerData() override;
  TCSchematicManagerData(const TCSchematicManagerData&) = delete;
  TCSchematicManagerData& operator=(const TCSchematicManagerData&) = delete;

  // Everything of the file form: page number, view-attached flag, viewport
  // origin, scroll position, extent, zoom, zoom centre, active graph name
  // and the page data (created when missing). The view, the objects and
  // the outer border stay as they are.
  void CopyFrom(const TCSchematicManagerData& other);

  // See the file form above. A loaded zoom that is not usable
  // (IsUsableZoom) becomes the fallback zoom: every conversion between
  // page units and pixels divides or multiplies by it. A usable zoom above
  // the largest any view shows (kLargestViewZoom) is held to it: the page's
  // pictures are made at this zoom, each step up multiplying their memory.
  // Any other usable zoom stays as stored, inside the zoom table or not.
  void Serialize(vel::Archive& ar) override;

  std::unique_ptr<TCSchematicPageData> pageData = std::make_unique<TCSchematicPageData>();
  std::vector<std::unique_ptr<TCSchematicObject>> objects;  // drawing order
  int32_t pageNumber = 0;              // stamped on every object
  SchematicPageView* view = nullptr;   // not owned, never stored
  uint8_t viewAttached = 0;            // 1 while a view shows the page; stored
  vel::Point viewportOrigin;           // subtracted from mouse points
  vel::Point scrollPosition;           // kept for the view
  vel::Size pageExtent = kDefaultPageExtent;
  float zoom = kDefaultZoom;           // screen pixels per page unit
  vel::Point zoomCentre;               // stays in place while zooming
  vel::Rect outerBorder;               // computed by the page border; never stored or copied
  std::string activeGraphName = kDefaultActiveGraphName;
};
