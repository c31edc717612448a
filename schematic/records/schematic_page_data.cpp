/*
 * Stores and loads page properties through one sequence, whose order is the file layout.
 */
#include "schematic/records/schematic_page_data.h"

VEL_IMPLEMENT_SERIAL(TCSchematicPageData, 100)

void TCSchematicPageData::Serialize(vel::Archive& ar) {
  ar.Transfer(pageNumber);
  ar.Transfer(pageTitle);
  ar.Transfer(pageInfo);
}
