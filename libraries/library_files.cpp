/*
 * Keeps the library set-up path, streams list files to a callback, and tests what a file holds
 * before a save may replace it. ReadListFile feeds fixed-size slices to a line collector one
 * character at a time, so a line may span two slices. The two content probes, FileHoldsRecordOf
 * and FileLoadsAs, open a load archive and turn an archive exception into false. Either can serve
 * as the `holdsKind` answer MayWriteLibraryFile asks for.
 */
#include "libraries/library_files.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "foundation/file_helpers.h"
#include "foundation/file_name_check.h"
#include "foundation/library_setup_file.h"
#include "libraries/record_class_tag.h"
#include "platform/archive.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "platform/text_encoding.h"
#include "platform/ui_services.h"

namespace {

std::string& StoredSetupPath() {
  static std::string path;
  return path;
}

// Collects one line at a time; a line past the limit is only counted, so a
// file without line ends costs no more memory than one good line.
class ListLineCollector {
 public:
  explicit ListLineCollector(const std::function<void(const std::string&)>& onEntry)
      : onEntry_(onEntry) {}

  void Take(char c) {
    // The CR has already ended the line, so the LF of a CR LF pair is dropped here. The flag is a
    // member because the pair may be split between two slices.
    if (c == '\n' && lastWasCr_) {
      lastWasCr_ = false;
      return;
    }
    lastWasCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      EndLine();
      return;
    }
    // The limit counts raw characters before trimming: 2045 are kept, and the 2046th marks the
    // whole line to be skipped.
    if (line_.size() < kListFileLineLimit) {
      line_ += c;
    } else {
      tooLong_ = true;
    }
  }

  void Finish() {
    // Delivers a last line without a line end; after a final CR or LF nothing is pending.
    if (!line_.empty() || tooLong_) EndLine();
  }

 private:
  void EndLine() {
    if (!tooLong_) {
      const std::string_view entry = TrimAscii(line_);
      if (!entry.empty()) onEntry_(vel::Cp1252ToUtf8(entry));
    }
    line_.clear();
    tooLong_ = false;
  }

  // Held by reference, so the callback must outlive the collector.
  const std::function<void(const std::string&)>& onEntry_;
  std::string line_;
  bool tooLong_ = false;
  bool lastWasCr_ = false;
};

}  // namespace

std::string GetLibrarySetupPath() {
  const std::string& path = StoredSetupPath();
  // The default is worked out on each call and never stored, so it follows the current Default
  // data folder.
  return path.empty() ? GetDefaultFolder() + std::string(kLibrarySetupFileName) : path;
}

void SetLibrarySetupPath(std::string_view path) { StoredSetupPath() = std::string(path); }

void LogUnableToOpenFile(std::string_view path) {
  vel::Ui().AddLogLine("Warning", "Unable to open file " + std::string(path));
}

bool ReadListFile(const std::string& path, const std::function<void(const std::string&)>& onEntry) {
  const std::string resolved = ResolveStoredPath(path);
  std::unique_ptr<vel::FileInStream> file = vel::FileInStream::Open(resolved);
  if (!file) {
    std::error_code ec;
    // A missing list counts as an empty one: true, with no call to `onEntry`.
    return !std::filesystem::exists(resolved, ec);
  }
  ListLineCollector lines(onEntry);
  char slice[1 << 14];
  for (;;) {
    const size_t got = file->Read(slice, sizeof slice);
    if (got == 0) break;
    for (size_t i = 0; i < got; ++i) lines.Take(slice[i]);
  }
  lines.Finish();
  return true;
}

bool MayWriteLibraryFile(const std::string& path, std::string_view extension,
                         const std::function<bool(const std::string&)>& holdsKind) {
  const std::string resolved = ResolveStoredPath(path);
  std::string reason;
  std::error_code ec;
  if (!HasFileExtension(resolved, extension)) {
    reason = "the name does not end in ." + std::string(extension);
  } else if (std::filesystem::exists(resolved, ec) || ec) {
    // `holdsKind` gets the path as stored, not `resolved`, as the probes below resolve it
    // themselves. Folders are refused before it is asked.
    if (!std::filesystem::is_regular_file(resolved, ec) || !holdsKind(path)) {
      reason = "it holds another kind of file";
    }
  }
  if (reason.empty()) return true;
  vel::Ui().AddLogLine("Warning", "Refused to write " + std::string(path) + ": " + reason);
  return false;
}

bool HasSpiceLibraryExtension(std::string_view path) {
  static constexpr std::string_view kExtensions[] = {"lib", "mod", "sub", "inc", "cir",
                                                     "ckt", "sp",  "spi", "lb",  "mdl"};
  return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                     [&](std::string_view extension) { return HasFileExtension(path, extension); });
}

bool FileHoldsRecordOf(const std::string& path, const vel::RuntimeClass& runtimeClass) {
  std::unique_ptr<vel::FileInStream> file = vel::FileInStream::Open(ResolveStoredPath(path));
  if (!file) return false;
  try {
    vel::Archive ar(*file, vel::Archive::Mode::Load);
    return TransferRecordClassTag(ar, runtimeClass);
  } catch (const vel::ArchiveException&) {
    return false;
  }
}

// After false, `scratch` may be partly filled, so pass a throwaway object.
bool FileLoadsAs(const std::string& path, vel::Serializable& scratch) {
  std::unique_ptr<vel::FileInStream> file = vel::FileInStream::Open(ResolveStoredPath(path));
  if (!file) return false;
  try {
    vel::Archive ar(*file, vel::Archive::Mode::Load);
    scratch.Serialize(ar);
    return true;
  } catch (const vel::ArchiveException&) {
    return false;
  }
}
