#include "document/document_windows_list_file.h"

#include "platform/archive.h"
#include "platform/byte_stream.h"

namespace {

using Entry = TCDocumentWindowsList::Entry;

// A placement as eleven 32-bit values.
void StorePlacement(vel::Archive& ar, const vel::WindowPlacement& p) {
  ar << p.length << p.flags << p.showCommand << p.minPosition << p.maxPosition << p.normalPosition;
}

vel::WindowPlacement LoadPlacement(vel::Archive& ar) {
  vel::WindowPlacement p;
  ar >> p.length >> p.flags >> p.showCommand >> p.minPosition >> p.maxPosition >> p.normalPosition;
  return p;
}

// The smallest stored entry: an empty path, four ints, an empty id, the
// kind again, the placement and a zero count.
constexpr size_t kSmallestEntry = 1 + 4 * 4 + 1 + 4 + vel::WindowPlacement::kByteSize + 4;

}  // namespace

std::vector<uint8_t> StoreWindowsList(const std::vector<Entry>& entries) {
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  ar << int32_t(0) << std::string() << std::string() << std::string();
  ar.WriteCount(entries.size());
  for (const Entry& entry : entries) {
    ar << entry.path << entry.kind << int32_t(entry.open ? 1 : 0) << int32_t(entry.placementValid ? 1 : 0)
       << int32_t(0) << entry.instanceId;
    ar.WriteBytes(&entry.kind, sizeof entry.kind);
    StorePlacement(ar, entry.placement);
    ar.WriteCount(entry.instanceIds.size());
    for (const std::string& id : entry.instanceIds) ar << id;
  }
  ar.Flush();
  return stream.Bytes();
}

bool LoadWindowsList(std::span<const uint8_t> bytes, std::vector<Entry>& entries) {
  std::vector<Entry> loaded;
  try {
    vel::MemoryStream stream(bytes);
    vel::Archive ar(stream, vel::Archive::Mode::Load);
    int32_t reserved = 0;
    std::string spare;
    ar >> reserved >> spare >> spare >> spare;
    const uint32_t count = ar.ReadCount(kSmallestEntry);
    loaded.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      Entry& entry = loaded.emplace_back();
      int32_t open = 0;
      int32_t placementValid = 0;
      int32_t kindAgain = 0;
      ar >> entry.path >> entry.kind >> open >> placementValid >> reserved >> entry.instanceId;
      // The second copy of the kind is read and dropped: the first counts.
      ar.ReadBytes(&kindAgain, sizeof kindAgain);
      entry.placement = LoadPlacement(ar);
      const uint32_t ids = ar.ReadCount(1);
      entry.instanceIds.reserve(ids);
      for (uint32_t k = 0; k < ids; ++k) entry.instanceIds.push_back(ar.ReadString());
      entry.open = open != 0;
      entry.placementValid = placementValid != 0;
      entry.reserved = 0;
    }
    // Bytes after the last entry are not a list this program wrote.
    if (ar.BytesLeft() != 0) return false;
  } catch (const vel::ArchiveException&) {
    return false;
  }
  entries = std::move(loaded);
  return true;
}
