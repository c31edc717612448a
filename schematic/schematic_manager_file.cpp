// The page record: the settings record, then the objects.
#include <cstdint>
#include <memory>

#include "platform/archive.h"
#include "schematic/memory_draw_context.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/records/zoom_table.h"

void TCSchematicManager::Serialize(vel::Archive& ar) {
  settings_.Serialize(ar);
  if (ar.IsLoading()) zoomIndex_ = FindZoomIndex(settings_.zoom);
  SerializeObjects(ar);
}

void TCSchematicManager::SerializeObjects(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(settings_.objects.size());
    for (auto& object : settings_.objects) object->Serialize(ar);
    return;
  }
  int32_t count = 0;
  ar >> count;
  if (count <= 0) return;
  // Every object takes bytes of its own: a count the rest of the file
  // cannot hold is a damaged file, refused before anything is built.
  if (uint64_t(count) > ar.BytesLeft()) {
    throw vel::ArchiveException(vel::ArchiveException::Kind::BadCount,
                                "more page objects than the file holds");
  }
  // The objects already on the page stay: a load appends.
  const vel::SharedMemorySurface measuring;
  const TCPictureBudgetScope atWork(pictureBudget_.Get());
  for (int32_t i = 0; i < count; ++i) {
    auto object = std::make_unique<TCSchematicObject>();
    object->SetWaveformRuns(runData_);
    object->symbolEditor = symbolEditorPage_ ? 1 : 0;
    object->Serialize(ar);
    settings_.objects.push_back(std::move(object));
  }
}
