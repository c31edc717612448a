#pragma once
// Snapshots of a page's wires for the connectivity code: one entry per
// wire with the geometry summaries it was taken with. The page manager
// keeps one in memory (an entry per place of its list, the passes taking
// only the wires) and never writes it; the form exists for the records
// that do.

#include <vector>

#include "platform/archive.h"
#include "schematic/records/wire_info.h"

class TCSchematicObject;

class TCWireTags : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCWireTags)
 public:
  // int32 count, then each record. The wire is not written.
  void Serialize(vel::Archive& ar) override;
  // The wire and every record.
  void Copy(const TCWireTags& other) { *this = other; }

  TCSchematicObject* wire = nullptr;  // not owned
  std::vector<TCWireInfo> infos;
};

class TCWireList : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCWireList)
 public:
  // int32 count, then each entry.
  void Serialize(vel::Archive& ar) override;

  std::vector<TCWireTags> entries;
};
