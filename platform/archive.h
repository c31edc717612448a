#pragma once
// Binary serialisation in the byte layout of the files the program has
// always written: little-endian integers, BOOL as 4 bytes, points as 8 and
// rectangles as 16 bytes, length-prefixed Windows-1252 strings (UTF-16 when
// a string has a character outside that code page), and objects in the
// persistent-object form with class tags and back-references.
//
// Everything read from a file is distrusted: every count and length is
// checked against the bytes left before anything is allocated, and every
// tag against what was read before it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "platform/geometry.h"
#include "platform/serializable.h"

namespace vel {

// What ReadObject gives: `owned` holds an object read for the first time
// (the caller takes it); a back-reference to an object read earlier in the
// same archive leaves `owned` empty and only sets `object`, which stays
// valid only while the owner of the first read keeps it.
template <class T>
struct LoadedObject {
  std::unique_ptr<T> owned;
  T* object = nullptr;
};

class Archive {
 public:
  enum class Mode { Load, Store };

  Archive(ByteStream& stream, Mode mode) : stream_(stream), mode_(mode) {}
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool IsStoring() const { return mode_ == Mode::Store; }
  bool IsLoading() const { return mode_ == Mode::Load; }
  uint64_t BytesLeft() const { return stream_.BytesLeft(); }
  void Flush() { stream_.Flush(); }

  // Faults a record finds in itself that leave it readable (a wrong end
  // marker). A reader that judges a whole file asks to collect them, so
  // that the file is reported once; otherwise each record reports its own.
  void CollectFaults() { collectFaults_ = true; }
  // True when the fault is collected for the reader to report.
  bool NoteFault() {
    if (!collectFaults_) return false;
    ++faults_;
    return true;
  }
  int FaultCount() const { return faults_; }

  // Raw bytes. A field that fits the sink's lent buffer, or lies whole in
  // the bytes the source lends, is copied in place; the rest goes through
  // the stream.
  void WriteBytes(const void* src, size_t n) {
    if (mode_ == Mode::Store && stream_.PutInPlace(src, n)) return;
    WriteThroughStream(src, n);
  }
  void ReadBytes(void* dst, size_t n) {
    if (mode_ == Mode::Load && stream_.TakeInPlace(dst, n)) return;
    ReadThroughStream(dst, n);
  }

  // Fixed-size numbers, stored little-endian as they are in memory.
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
  Archive& operator<<(T value) {
    WriteBytes(&value, sizeof value);
    return *this;
  }
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
  Archive& operator>>(T& value) {
    ReadBytes(&value, sizeof value);
    return *this;
  }
  // A bool has no fixed size in the files: say BOOL (4 bytes) or byte.
  Archive& operator<<(bool) = delete;
  Archive& operator>>(bool&) = delete;
  void WriteBool(bool value) { *this << int32_t(value ? 1 : 0); }
  bool ReadBool();

  Archive& operator<<(const Point& p) { return *this << p.x << p.y; }
  Archive& operator>>(Point& p) { return *this >> p.x >> p.y; }
  Archive& operator<<(const Size& s) { return *this << s.cx << s.cy; }
  Archive& operator>>(Size& s) { return *this >> s.cx >> s.cy; }
  Archive& operator<<(const Rect& r) { return *this << r.left << r.top << r.right << r.bottom; }
  Archive& operator>>(Rect& r) { return *this >> r.left >> r.top >> r.right >> r.bottom; }

  // Strings: UTF-8 in memory. Written narrow (Windows-1252) when every
  // character has a byte there, else in the wide form.
  void WriteString(std::string_view utf8);
  void WriteWideString(std::string_view utf8);
  std::string ReadString();
  Archive& operator<<(const std::string& s) { WriteString(s); return *this; }
  Archive& operator<<(const char* s) { WriteString(s); return *this; }
  Archive& operator>>(std::string& s) { s = ReadString(); return *this; }

  // One field in either direction, for records whose Serialize writes and
  // reads the same sequence.
  template <class T>
  void Transfer(T& value) {
    if (IsStoring()) *this << value; else *this >> value;
  }
  void TransferBool(bool& value) {
    if (IsStoring()) WriteBool(value); else value = ReadBool();
  }

  // An int32 element count. Refuses a negative count, or one whose elements
  // of at least `minimumElementSize` bytes the bytes left cannot hold.
  void WriteCount(size_t count);
  uint32_t ReadCount(size_t minimumElementSize);
  // A running total of this load under `key` (the address of a constant
  // the reader owns), `amount` added, answered: what each record bounds
  // for itself, a file of many records must also bound as a whole.
  uint64_t AddToLoadTotal(const void* key, uint64_t amount) { return loadTotals_[key] += amount; }

  // Objects with their class tags.
  void WriteObject(const Serializable* object);
  LoadedObject<Serializable> ReadObjectAny();
  template <class T>
  LoadedObject<T> ReadObject();
  // For objects that have exactly one owner in the file: a back-reference
  // where an owned object must stand is a damaged file.
  template <class T>
  std::unique_ptr<T> ReadOwnedObject();

  // Only the class tag (without an object), as collections of one known
  // class write it.
  void WriteClass(const RuntimeClass& runtimeClass);
  const RuntimeClass& ReadClass();

 private:
  void WriteThroughStream(const void* src, size_t n);
  void ReadThroughStream(void* dst, size_t n);
  void WriteTag(uint32_t index, bool isClass);
  const ClassRegistry::Entry* ReadClassTag(uint16_t firstWord, bool& isObjectReference,
                                           uint32_t& objectIndex);
  uint64_t ReadStringLength(bool& wide);
  [[noreturn]] void Fail(ArchiveException::Kind kind, const std::string& detail) const;

  ByteStream& stream_;
  Mode mode_;
  bool collectFaults_ = false;
  int faults_ = 0;

  // One index counter for classes and objects, starting at 1 (0 is null).
  uint32_t nextIndex_ = 1;
  std::unordered_map<const Serializable*, uint32_t> storedObjects_;
  std::unordered_map<std::string, uint32_t> storedClasses_;
  struct LoadedEntry {
    const ClassRegistry::Entry* classEntry = nullptr;  // set for a class
    Serializable* object = nullptr;                     // set for an object
  };
  std::vector<LoadedEntry> loaded_ = std::vector<LoadedEntry>(1);  // slot 0 unused
  std::unordered_map<const void*, uint64_t> loadTotals_;
};

template <class T>
LoadedObject<T> Archive::ReadObject() {
  LoadedObject<Serializable> any = ReadObjectAny();
  LoadedObject<T> result;
  if (any.object == nullptr) return result;
  T* typed = dynamic_cast<T*>(any.object);
  if (typed == nullptr) {
    Fail(ArchiveException::Kind::BadClass,
         std::string("unexpected class ") + any.object->GetRuntimeClass().name);
  }
  result.object = typed;
  if (any.owned) {
    any.owned.release();
    result.owned.reset(typed);
  }
  return result;
}

template <class T>
std::unique_ptr<T> Archive::ReadOwnedObject() {
  LoadedObject<Serializable> any = ReadObjectAny();
  // Checked before any cast: the earlier reader may have freed its object.
  if (any.object != nullptr && !any.owned) {
    Fail(ArchiveException::Kind::BadIndex, "object stored twice where one owner is expected");
  }
  if (any.object == nullptr) return nullptr;
  T* typed = dynamic_cast<T*>(any.object);
  if (typed == nullptr) {
    Fail(ArchiveException::Kind::BadClass,
         std::string("unexpected class ") + any.object->GetRuntimeClass().name);
  }
  any.owned.release();
  return std::unique_ptr<T>(typed);
}

}  // namespace vel
