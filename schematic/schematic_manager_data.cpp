/*
 * Copies a page's settings from one record to another and passes them through an archive, using
 * one list of transfers in the same order for loading and storing.
 */
#include "schematic/schematic_manager_data.h"

#include "schematic/schematic_object.h"
#include "schematic/records/zoom_table.h"

VEL_IMPLEMENT_SERIAL(TCSchematicManagerData, 100)

TCSchematicManagerData::TCSchematicManagerData() = default;

TCSchematicManagerData::~TCSchematicManagerData() = default;

void TCSchematicManagerData::CopyFrom(const TCSchematicManagerData& other) {
  if (this == &other) return;
  pageNumber = other.pageNumber;
  viewAttached = other.viewAttached;
  viewportOrigin = other.viewportOrigin;
  scrollPosition = other.scrollPosition;
  pageExtent = other.pageExtent;
  zoom = other.zoom;
  zoomCentre = other.zoomCentre;
  activeGraphName = other.activeGraphName;
  if (!pageData) pageData = std::make_unique<TCSchematicPageData>();
  // With no page data on the other side, this record keeps its own. The assignment fills the
  // existing object, so pointers to it stay valid.
  if (other.pageData) *pageData = *other.pageData;
}

void TCSchematicManagerData::Serialize(vel::Archive& ar) {
  if (!pageData) pageData = std::make_unique<TCSchematicPageData>();
  pageData->Serialize(ar);
  ar.Transfer(pageNumber);
  ar.Transfer(viewAttached);
  ar.Transfer(viewportOrigin);
  ar.Transfer(scrollPosition);
  ar.Transfer(pageExtent);
  ar.Transfer(zoom);
  ar.Transfer(zoomCentre);
  ar.Transfer(activeGraphName);
  // Runs on loading only, so storing writes the zoom exactly as held.
  if (ar.IsLoading()) zoom = StoredObjectZoom(zoom);
}
