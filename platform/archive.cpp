/*
 * Stores and loads strings, counts and graphs of objects in a compact binary form. Classes and
 * objects share one running index: the first use of either is written in full and takes the next
 * number, and later uses are written as a tag with that number. Loading must therefore number
 * things in exactly the order storing did, or later tags point at the wrong entry. Lengths and
 * counts are checked against the bytes left before memory is taken, and faults are thrown through
 * Fail. ClassRegistry turns a stored class name into the factory for its object.
 */
#include "platform/archive.h"

#include <cstring>
#include <mutex>

#include "platform/text_encoding.h"

namespace vel {
namespace {

constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint32_t kBigClassTag = 0x80000000u;
// This value announces a 32-bit tag, so the 16-bit form holds indices only up to 0x7FFE.
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kMaxMapCount = 0x3FFFFFFEu;
constexpr size_t kMaxClassNameLength = 63;

constexpr uint16_t kWideStringMarker = 0xFFFE;

}  // namespace

void Archive::Fail(ArchiveException::Kind kind, const std::string& detail) const {
  throw ArchiveException(kind, detail);
}

void Archive::WriteThroughStream(const void* src, size_t n) {
  if (!IsStoring()) Fail(ArchiveException::Kind::WriteFailed, "archive is loading");
  stream_.Write(src, n);
}

void Archive::ReadThroughStream(void* dst, size_t n) {
  if (!IsLoading()) Fail(ArchiveException::Kind::EndOfFile, "archive is storing");
  // A short read counts as failure, though part of the destination may already be filled by then.
  if (stream_.Read(dst, n) != n) Fail(ArchiveException::Kind::EndOfFile, "unexpected end of file");
}

bool Archive::ReadBool() {
  int32_t value = 0;
  *this >> value;
  return value != 0;
}

// ---- strings -------------------------------------------------------------

namespace {

// Each wider form is announced by the largest value of the narrower one: 300 is written as 0xFF
// and then the word 300. The word form stops below 0xFFFE because that word marks a wide string,
// so a length of 0xFFFE already takes the 32-bit form.
void WriteLength(Archive& ar, uint64_t length) {
  if (length < 0xFF) {
    ar << uint8_t(length);
  } else if (length < 0xFFFE) {
    ar << uint8_t(0xFF) << uint16_t(length);
  } else if (length < 0xFFFFFFFFu) {
    ar << uint8_t(0xFF) << uint16_t(0xFFFF) << uint32_t(length);
  } else {
    ar << uint8_t(0xFF) << uint16_t(0xFFFF) << uint32_t(0xFFFFFFFFu) << uint64_t(length);
  }
}

}  // namespace

namespace {

// Plain ASCII is the same bytes in UTF-8 and Windows-1252, and nearly
// every text of a schematic is plain ASCII: it needs no conversion.
bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

void Archive::WriteString(std::string_view utf8) {
  if (IsAscii(utf8)) {
    WriteLength(*this, utf8.size());
    WriteBytes(utf8.data(), utf8.size());
    return;
  }
  std::string narrow;
  // Windows-1252 is tried first, one byte per character: "é" is stored with length 1, while "Ω" is
  // not in that code page and sends the whole text to the wide form.
  if (!Utf8ToCp1252(utf8, narrow)) {
    WriteWideString(utf8);
    return;
  }
  WriteLength(*this, narrow.size());
  WriteBytes(narrow.data(), narrow.size());
}

void Archive::WriteWideString(std::string_view utf8) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  *this << uint8_t(0xFF) << kWideStringMarker;
  WriteLength(*this, wide.size());
  for (char16_t c : wide) *this << uint16_t(c);
}

// The result counts bytes for a narrow string and UTF-16 units for a wide one. After the wide
// marker the length starts afresh from its one-byte form.
uint64_t Archive::ReadStringLength(bool& wide) {
  wide = false;
  uint8_t byteLength = 0;
  *this >> byteLength;
  if (byteLength < 0xFF) return byteLength;
  uint16_t wordLength = 0;
  *this >> wordLength;
  if (wordLength == kWideStringMarker) {
    wide = true;
    *this >> byteLength;
    if (byteLength < 0xFF) return byteLength;
    *this >> wordLength;
  }
  if (wordLength < 0xFFFF) return wordLength;
  uint32_t dwordLength = 0;
  *this >> dwordLength;
  if (dwordLength < 0xFFFFFFFFu) return dwordLength;
  uint64_t qwordLength = 0;
  *this >> qwordLength;
  return qwordLength;
}

std::string Archive::ReadString() {
  bool wide = false;
  const uint64_t length = ReadStringLength(wide);
  const uint64_t left = BytesLeft();
  // Checked before the buffer is allocated, so a damaged length cannot ask for huge memory.
  // Halving the bytes left avoids overflow from doubling the length: with 10 bytes left, 5 wide
  // units pass and 6 fail.
  if (length > left || (wide && length > left / 2)) {
    Fail(ArchiveException::Kind::BadCount, "string longer than the file");
  }
  if (wide) {
    std::u16string text(size_t(length), u'\0');
    for (char16_t& c : text) {
      uint16_t unit = 0;
      *this >> unit;
      c = char16_t(unit);
    }
    return Utf16ToUtf8(text);
  }
  std::string bytes(size_t(length), '\0');
  ReadBytes(bytes.data(), bytes.size());
  if (IsAscii(bytes)) return bytes;
  return Cp1252ToUtf8(bytes);
}

// ---- counts --------------------------------------------------------------

void Archive::WriteCount(size_t count) {
  if (count > size_t(INT32_MAX)) Fail(ArchiveException::Kind::BadCount, "count too large to store");
  *this << int32_t(count);
}

uint32_t Archive::ReadCount(size_t minimumElementSize) {
  int32_t count = 0;
  *this >> count;
  if (count < 0) Fail(ArchiveException::Kind::BadCount, "negative count");
  // Gives callers a bound before they reserve space: 1000 elements of at least 4 bytes need 4000
  // bytes left. A minimum size of 0 is taken as 1, so the count itself stays bounded by the file.
  const uint64_t needed = uint64_t(count) * std::max<size_t>(minimumElementSize, 1);
  if (needed > BytesLeft()) Fail(ArchiveException::Kind::BadCount, "count larger than the file");
  return uint32_t(count);
}

// ---- objects -------------------------------------------------------------

void Archive::WriteTag(uint32_t index, bool isClass) {
  // Class index 5 becomes 0x8005 and object index 5 becomes 0x0005. Index 0x7FFF must take the
  // long form, since as an object it would read as the escape and as a class it would equal
  // kNewClassTag.
  if (index < kBigObjectTag) {
    *this << uint16_t(isClass ? (kClassTag | index) : index);
  } else {
    *this << kBigObjectTag << uint32_t(isClass ? (kBigClassTag | index) : index);
  }
}

void Archive::WriteClass(const RuntimeClass& runtimeClass) {
  const auto known = storedClasses_.find(runtimeClass.name);
  if (known != storedClasses_.end()) {
    WriteTag(known->second, true);
    return;
  }
  const size_t nameLength = std::strlen(runtimeClass.name);
  if (nameLength > kMaxClassNameLength) Fail(ArchiveException::Kind::BadClass, runtimeClass.name);
  *this << kNewClassTag << runtimeClass.schema << uint16_t(nameLength);
  WriteBytes(runtimeClass.name, nameLength);
  // The class takes its index before the object that follows it: if n is next, the class gets n
  // and its first object n+1.
  storedClasses_.emplace(runtimeClass.name, nextIndex_++);
  if (nextIndex_ > kMaxMapCount) Fail(ArchiveException::Kind::BadIndex, "too many objects");
}

void Archive::WriteObject(const Serializable* object) {
  if (object == nullptr) {
    *this << kNullTag;
    return;
  }
  const auto known = storedObjects_.find(object);
  if (known != storedObjects_.end()) {
    WriteTag(known->second, false);
    return;
  }
  WriteClass(object->GetRuntimeClass());
  // Registered before Serialize runs, so an object that refers back to itself is written as a tag
  // instead of recursing without end. The key is the address, so stored objects must stay alive
  // until storing ends.
  storedObjects_.emplace(object, nextIndex_++);
  // Serialize is not const in the records (it both writes and reads); a
  // storing archive never changes the object.
  const_cast<Serializable*>(object)->Serialize(*this);
}

// Reads one tag. Answers the class for a class tag (registering a new one),
// or null with `isObjectReference` set and `objectIndex` for an object tag.
const ClassRegistry::Entry* Archive::ReadClassTag(uint16_t firstWord, bool& isObjectReference,
                                                  uint32_t& objectIndex) {
  uint32_t tag = 0;
  if (firstWord == kBigObjectTag) {
    *this >> tag;
  } else {
    // Moves the class bit to the top, so both tag sizes look alike from here on: 0x8005 becomes
    // 0x80000005.
    tag = (uint32_t(firstWord & kClassTag) << 16) | (firstWord & ~kClassTag);
  }
  isObjectReference = (tag & kBigClassTag) == 0;
  if (isObjectReference) {
    objectIndex = tag;
    return nullptr;
  }
  // Tests the word rather than the tag, because a long class tag with index 0x7FFF gives the same
  // 0x80007FFF as a new class does.
  if (firstWord == kNewClassTag) {
    uint16_t schema = 0;
    uint16_t nameLength = 0;
    *this >> schema >> nameLength;
    if (nameLength > kMaxClassNameLength) {
      Fail(ArchiveException::Kind::BadClass, "class name too long");
    }
    std::string name(nameLength, '\0');
    ReadBytes(name.data(), name.size());
    const ClassRegistry::Entry* entry = ClassRegistry::Instance().Find(name);
    if (entry == nullptr) Fail(ArchiveException::Kind::BadClass, "unknown class " + name);
    // The stored schema must equal the registered one exactly; there is no conversion between
    // schemas here.
    if (entry->runtimeClass->schema != schema) {
      Fail(ArchiveException::Kind::BadSchema, "class " + name + " stored with schema " +
                                                  std::to_string(schema));
    }
    if (nextIndex_ > kMaxMapCount) Fail(ArchiveException::Kind::BadIndex, "too many objects");
    // An entry's position in loaded_ is its index, so each push must go with one step of
    // nextIndex_. A null object marks the slot as a class, which makes an object tag pointing at
    // it fail.
    loaded_.push_back({entry, nullptr});
    ++nextIndex_;
    return entry;
  }
  const uint32_t classIndex = tag & ~kBigClassTag;
  if (classIndex == 0 || classIndex >= loaded_.size() || loaded_[classIndex].classEntry == nullptr) {
    Fail(ArchiveException::Kind::BadIndex, "class tag " + std::to_string(classIndex));
  }
  return loaded_[classIndex].classEntry;
}

const RuntimeClass& Archive::ReadClass() {
  uint16_t firstWord = 0;
  *this >> firstWord;
  bool isObjectReference = false;
  uint32_t objectIndex = 0;
  const ClassRegistry::Entry* entry = ReadClassTag(firstWord, isObjectReference, objectIndex);
  if (entry == nullptr) Fail(ArchiveException::Kind::BadClass, "class expected");
  return *entry->runtimeClass;
}

LoadedObject<Serializable> Archive::ReadObjectAny() {
  uint16_t firstWord = 0;
  *this >> firstWord;
  bool isObjectReference = false;
  uint32_t objectIndex = 0;
  const ClassRegistry::Entry* entry = ReadClassTag(firstWord, isObjectReference, objectIndex);
  LoadedObject<Serializable> result;
  if (isObjectReference) {
    if (objectIndex == 0) return result;  // null
    if (objectIndex >= loaded_.size() || loaded_[objectIndex].object == nullptr) {
      Fail(ArchiveException::Kind::BadIndex, "object tag " + std::to_string(objectIndex));
    }
    // Only the first occurrence of an object hands over ownership; a repeated one gives a plain
    // pointer, so whoever took the first must keep it alive.
    result.object = loaded_[objectIndex].object;
    return result;
  }
  result.owned = entry->create();
  result.object = result.owned.get();
  // The index is taken before the object reads itself, as the writer did.
  if (nextIndex_ > kMaxMapCount) Fail(ArchiveException::Kind::BadIndex, "too many objects");
  // Being listed already lets the object's own members refer back to it, though they then see it
  // only partly read.
  loaded_.push_back({nullptr, result.object});
  ++nextIndex_;
  result.object->Serialize(*this);
  return result;
}

// ---- registry ------------------------------------------------------------

namespace {

// Registration functions and loads run on more than one thread (the
// libraries load beside the window's building, and both register
// classes): every use of the registry's map holds this. An entry found
// stays where it is, so it is read without it.
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Add(const RuntimeClass& runtimeClass, Factory create) {
  const std::lock_guard<std::mutex> lock(RegistryMutex());
  // The first registration of a name wins and a repeat is ignored. The runtime class is kept by
  // address, so it must outlive the registry's use.
  entries_.try_emplace(runtimeClass.name, Entry{&runtimeClass, std::move(create)});
}

const ClassRegistry::Entry* ClassRegistry::Find(std::string_view name) const {
  const std::string key(name);
  const std::lock_guard<std::mutex> lock(RegistryMutex());
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace vel
