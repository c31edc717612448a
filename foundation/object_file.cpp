#include "foundation/object_file.h"

#include "foundation/file_helpers.h"
#include "foundation/raw_archive.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"

bool LoadObjectFromFile(vel::Serializable& object, const std::string& path) {
  auto stream = vel::FileInStream::Open(ResolveStoredPath(path));
  if (!stream) return false;
  vel::Archive ar(*stream, vel::Archive::Mode::Load);
  object.Serialize(ar);
  return true;
}

bool SaveObjectToFile(vel::Serializable& object, const std::string& path) {
  auto stream = vel::FileOutStream::Begin(ResolveStoredPath(path));
  if (!stream) return false;
  // An exception from here on drops the temporary file with the stream.
  vel::Archive ar(*stream, vel::Archive::Mode::Store);
  object.Serialize(ar);
  ar.Flush();
  stream->Commit();
  return true;
}

bool WriteObjectToRawFile(CFileObject& object, const std::string& path) {
  TCAchiveRaw archive(true);
  if (!archive.Open(path)) return false;
  object.SerializeRaw(archive);
  archive.Close();
  return true;
}
