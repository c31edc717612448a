#pragma once
// The OLE structured-storage container around a document's byte stream:
// a schematic file is a compound file whose root storage holds one stream
// named "Contents" (other streams are ignored on read). No GLib type leaks
// out of this header.

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vel {

class ByteStream;

// A container that cannot be read: not a compound file, no "Contents"
// stream, a stream its sectors cannot hold. what() is the one message shown.
class CompoundFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A class id as its 16 bytes appear in the directory entry (the first three
// fields little-endian, as the platform stores a GUID).
using CompoundClassId = std::array<uint8_t, 16>;

// {0290C286-590E-11D0-9196-F6D029BC0B3F}, the schematic document's class.
inline constexpr CompoundClassId kSchematicClassId = {
    0x86, 0xC2, 0x90, 0x02, 0x0E, 0x59, 0xD0, 0x11,
    0x91, 0x96, 0xF6, 0xD0, 0x29, 0xBC, 0x0B, 0x3F};

inline constexpr const char* kContentsStreamName = "Contents";

// The bytes of the root storage's "Contents" stream. Throws CompoundFileError
// when the file is missing, is no compound file, lacks the stream or the
// stream cannot be read whole; never allocates more than the file holds.
std::vector<uint8_t> ReadCompoundContents(const std::string& path);

// The same stream handed to `consume` as a byte stream that reads it from
// the file as it is taken, a slice at a time: a large document is never
// held in memory whole while it is loaded. Throws CompoundFileError as
// ReadCompoundContents does: before `consume` is called for what the
// container's own tables show, from the stream's reads for sectors that
// turn out missing; what `consume` leaves of the stream is read after it
// (and dropped), so a stream its sectors cannot hold is refused wherever
// its reader stopped. A read the system refuses is "The file cannot be
// read". Whatever `consume` throws is thrown on.
void ReadCompoundFile(const std::string& path, const std::function<void(ByteStream&)>& consume);

// Same, from a container already in memory.
std::vector<uint8_t> ReadCompoundContentsFromBytes(const std::vector<uint8_t>& file);

// A new compound file holding `contents` as "Contents", with `classId` on
// the root entry, as bytes. libgsf's output is deterministic, so equal
// contents give equal files.
std::vector<uint8_t> BuildCompoundFile(const std::vector<uint8_t>& contents,
                                       const CompoundClassId& classId);

// Writes that container to a temporary file beside `path` and renames it
// over `path` only once it was written and closed whole, keeping the old
// file's permissions. On failure the temporary file is deleted, the old
// file stays byte for byte, and ArchiveException(WriteFailed) is thrown.
void WriteCompoundContents(const std::string& path, const std::vector<uint8_t>& contents,
                           const CompoundClassId& classId = kSchematicClassId);

// The same file, its "Contents" stream being what `produce` writes into the
// stream it is handed: the bytes go through the container into the
// temporary file as they come, never gathered in memory whole. Whatever
// `produce` throws is thrown on after the temporary file is removed; the
// old file stays byte for byte. Equal contents give the same file as
// WriteCompoundContents and as BuildCompoundFile.
void WriteCompoundFile(const std::string& path, const std::function<void(ByteStream&)>& produce,
                       const CompoundClassId& classId = kSchematicClassId);

}  // namespace vel
