#include "document/document_windows_list_file.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/archive.h"
#include "platform/byte_stream.h"

namespace {

using Entry = TCDocumentWindowsList::Entry;

// A placement as eleven 32-bit values.
void StorePlacement(vel::Archive& ar, const vel::WindowPlacement& p) {
  ar << p.length << p.flags << p.showCommand << p.minPosition << p.maxPosition << p.normalPosition;
}

// The smallest stored entry: an empty path, four ints, an empty id, the
// kind again, the placement and a zero count.
constexpr size_t kSmallestEntry = 1 + 4 * 4 + 1 + 4 + vel::WindowPlacement::kByteSize + 4;

constexpr size_t kPlacementInts = vel::WindowPlacement::kByteSize / 4;

// The instance ids of one block schematic: one per block using it, times
// the ids of the schematic holding those blocks. Every id becomes a text
// read at each open of the schematic; a count past this was not written
// by this program.
constexpr int32_t kMostInstanceIds = 1 << 16;
// All the ids of one list: a schematic's blocks together. Without it a
// workspace of many entries, each within the bound above, would make as
// many texts as one entry of millions.
constexpr uint64_t kMostListInstanceIds = uint64_t(1) << 18;

// The placement's eleven values from `v` on.
vel::WindowPlacement PlacementOf(const int32_t* v) {
  vel::WindowPlacement p;
  p.length = uint32_t(v[0]);
  p.flags = uint32_t(v[1]);
  p.showCommand = uint32_t(v[2]);
  p.minPosition = {v[3], v[4]};
  p.maxPosition = {v[5], v[6]};
  p.normalPosition = {v[7], v[8], v[9], v[10]};
  return p;
}

// Eight bytes at a time, the last eight overlapping the others: every
// path of a workspace is looked at.
bool IsAscii(const char* text, size_t size) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  uint64_t any = 0;
  uint64_t word = 0;
  if (size < sizeof word) {
    for (size_t i = 0; i < size; ++i) any |= uint8_t(text[i]);
    return (any & kHighBits) == 0;
  }
  for (size_t i = 0; i + sizeof word <= size; i += sizeof word) {
    std::memcpy(&word, text + i, sizeof word);
    any |= word;
  }
  std::memcpy(&word, text + size - sizeof word, sizeof word);
  return ((any | word) & kHighBits) == 0;
}

// A workspace is read at every open of its schematic and lists every
// companion ever opened: its fields are read where they lie in the file's
// bytes, each text copied once into its entry. Every read checks the
// bytes left and answers false past the end.
class ListReader {
 public:
  explicit ListReader(std::span<const uint8_t> bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  size_t Left() const { return size_t(end_ - at_); }

  bool Int(int32_t& value) {
    if (Left() < sizeof value) return false;
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return true;
  }

  template <size_t N>
  bool Ints(int32_t (&values)[N]) {
    if (Left() < sizeof values) return false;
    std::memcpy(values, at_, sizeof values);
    at_ += sizeof values;
    return true;
  }

  // A count of elements of at least `smallest` bytes each that the bytes
  // left can hold; a negative count is none this program wrote.
  bool Count(size_t smallest, uint32_t& count) {
    int32_t stored = 0;
    if (!Int(stored) || stored < 0) return false;
    if (uint64_t(stored) * smallest > Left()) return false;
    count = uint32_t(stored);
    return true;
  }

  bool String(std::string& text) {
    if (at_ == end_) return false;
    const size_t length = *at_;
    if (length == 0) {
      ++at_;
      text.clear();
      return true;
    }
    if (length == 0xFF || Left() - 1 < length) return OtherString(text);
    const char* bytes = reinterpret_cast<const char*>(at_ + 1);
    if (!IsAscii(bytes, length)) return OtherString(text);
    // Plain ASCII is the same in UTF-8.
    at_ += 1 + length;
    // Made at its size at once: the entry's text is still empty.
    text = std::string(bytes, length);
    return true;
  }

 private:
  // A text in Windows-1252 beyond ASCII, one of 255 bytes or more, one in
  // the wide form or one cut short: rare enough to go through the
  // archive's own reading.
  [[gnu::noinline]] bool OtherString(std::string& text) {
    try {
      vel::MemoryStream stream(std::span<const uint8_t>(at_, Left()));
      vel::Archive ar(stream, vel::Archive::Mode::Load);
      text = ar.ReadString();
      at_ = end_ - ar.BytesLeft();
    } catch (const vel::ArchiveException&) {
      return false;
    }
    return true;
  }

  const uint8_t* at_;
  const uint8_t* end_;
};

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
  ListReader in(bytes);
  int32_t reserved = 0;
  std::string spare;
  if (!in.Int(reserved) || !in.String(spare) || !in.String(spare) || !in.String(spare)) return false;
  uint32_t count = 0;
  if (!in.Count(kSmallestEntry, count)) return false;
  std::vector<Entry> loaded;
  loaded.reserve(count);
  uint64_t listIds = 0;
  for (uint32_t i = 0; i < count; ++i) {
    Entry& entry = loaded.emplace_back();
    // Kind, open flag, placement-valid flag, reserved int.
    int32_t flags[4];
    // The kind again (read and dropped: the first counts), the placement
    // and the count of instance ids.
    int32_t tail[1 + kPlacementInts + 1];
    if (!in.String(entry.path) || !in.Ints(flags) || !in.String(entry.instanceId) || !in.Ints(tail)) return false;
    const int32_t ids = tail[1 + kPlacementInts];
    if (ids < 0 || ids > kMostInstanceIds || uint64_t(ids) > in.Left()) return false;
    listIds += uint64_t(ids);
    if (listIds > kMostListInstanceIds) return false;
    entry.kind = flags[0];
    entry.open = flags[1] != 0;
    entry.placementValid = flags[2] != 0;
    entry.reserved = 0;
    entry.placement = PlacementOf(tail + 1);
    if (ids != 0) {
      entry.instanceIds.resize(size_t(ids));
      for (std::string& id : entry.instanceIds) {
        if (!in.String(id)) return false;
      }
    }
  }
  // Bytes after the last entry are not a list this program wrote.
  if (in.Left() != 0) return false;
  entries = std::move(loaded);
  return true;
}
