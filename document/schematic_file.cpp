#include "document/schematic_file.h"

#include <vector>

#include "document/velmoranth_doc.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/compound_file.h"

bool TCSchematicFile::OpenDocumentFile(TCVelmoranthDoc& doc, const std::string& path) {
  vel::MemoryStream stream(vel::ReadCompoundContents(path));
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  doc.SetOpeningPath(path);
  doc.Serialize(ar);
  return true;
}

bool TCSchematicFile::SaveDocumentFile(TCVelmoranthDoc& doc, const std::string& path) {
  vel::MemoryStream stream;
  {
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    doc.Serialize(ar);
    ar.Flush();
  }
  vel::WriteCompoundContents(path, stream.Bytes());
  return true;
}
