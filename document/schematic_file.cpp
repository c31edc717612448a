#include "document/schematic_file.h"

#include "document/velmoranth_doc.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/compound_file.h"

bool TCSchematicFile::OpenDocumentFile(TCVelmoranthDoc& doc, const std::string& path) {
  // The archive takes the stream from the file as it reads it: a large
  // schematic's bytes are not held in memory beside the document made of
  // them.
  vel::ReadCompoundFile(path, [&doc, &path](vel::ByteStream& contents) {
    vel::Archive ar(contents, vel::Archive::Mode::Load);
    doc.SetOpeningPath(path);
    doc.Serialize(ar);
  });
  return true;
}

bool TCSchematicFile::SaveDocumentFile(TCVelmoranthDoc& doc, const std::string& path) {
  // The archive writes straight into the container on its way to the disk:
  // a large schematic is held in memory once (the container's own), not
  // also as a buffer of its contents and a copy of the finished file.
  vel::WriteCompoundFile(path, [&doc](vel::ByteStream& contents) {
    vel::Archive ar(contents, vel::Archive::Mode::Store);
    doc.Serialize(ar);
    ar.Flush();
  });
  return true;
}
