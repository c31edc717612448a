#include "foundation/object_file.h"

#include <exception>
#include <filesystem>
#include <system_error>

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

WholeObjectLoad LoadWholeObjectFromFile(vel::Serializable& object, const std::string& path) {
  const std::string resolved = ResolveStoredPath(path);
  auto stream = vel::FileInStream::Open(resolved);
  if (!stream) {
    // Something that is there but cannot be read (a folder, a file without
    // read permission) is no missing file: the caller says so.
    std::error_code error;
    const bool there = std::filesystem::exists(resolved, error);
    return there ? WholeObjectLoad::Unreadable : WholeObjectLoad::Missing;
  }
  try {
    vel::Archive ar(*stream, vel::Archive::Mode::Load);
    ar.CollectFaults();
    object.Serialize(ar);
    if (ar.FaultCount() != 0 || ar.BytesLeft() != 0) return WholeObjectLoad::Damaged;
  } catch (const std::exception&) {
    // Whatever a record raises on reading it (a bad count, a length no
    // real file holds, a value it refuses) says the file is not whole.
    return WholeObjectLoad::Damaged;
  }
  return WholeObjectLoad::Loaded;
}

bool SaveObjectToFile(vel::Serializable& object, const std::string& path, vel::FileOutStream::Durability durability) {
  auto stream = vel::FileOutStream::Begin(ResolveStoredPath(path), durability);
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
