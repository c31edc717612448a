#include "platform/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/archive_exception.h"
#include "platform/byte_stream.h"

namespace vel {
namespace {

// GObject references released on every path out of a function.
struct ObjectUnref {
  void operator()(void* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <class T>
using GsfRef = std::unique_ptr<T, ObjectUnref>;

struct ErrorFree {
  void operator()(GError* error) const {
    if (error != nullptr) g_error_free(error);
  }
};

constexpr const char* kNotCompound = "The file is not a schematic file (not a compound file).";
constexpr const char* kNoContents = "The file is not a schematic file (it has no \"Contents\" stream).";
constexpr const char* kDamaged = "The schematic file is damaged (its \"Contents\" stream cannot be read whole).";

// Reads in slices so that a stream whose directory entry claims more than
// its sectors hold fails at the first missing slice.
constexpr size_t kReadSlice = 64 * 1024;

void DropLibraryMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// A damaged file is reported by our own one message; the library's
// warnings about the same damage would only fill the terminal.
void QuietReader() {
  static std::once_flag once;
  std::call_once(once, [] {
    const auto levels = GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL |
                                       G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
    g_log_set_handler("libgsf:msole", levels, DropLibraryMessage, nullptr);
    g_log_set_handler("libgsf", levels, DropLibraryMessage, nullptr);
  });
}

}  // namespace

std::vector<uint8_t> ReadCompoundContentsFromBytes(const std::vector<uint8_t>& file) {
  if (file.empty()) throw CompoundFileError(kNotCompound);
  QuietReader();
  GsfRef<GsfInput> source(gsf_input_memory_new(file.data(), gsf_off_t(file.size()), FALSE));
  if (!source) throw CompoundFileError(kNotCompound);
  GError* rawError = nullptr;
  GsfRef<GsfInfile> root(gsf_infile_msole_new(source.get(), &rawError));
  std::unique_ptr<GError, ErrorFree> error(rawError);
  if (!root) throw CompoundFileError(kNotCompound);

  GsfRef<GsfInput> stream(gsf_infile_child_by_name(root.get(), kContentsStreamName));
  if (!stream) throw CompoundFileError(kNoContents);
  // A storage of that name is not the stream.
  if (GSF_IS_INFILE(stream.get()) && gsf_infile_num_children(GSF_INFILE(stream.get())) >= 0) {
    throw CompoundFileError(kNoContents);
  }

  const gsf_off_t size = gsf_input_size(stream.get());
  // A stream cannot hold more than the whole container; refuse before
  // allocating what the directory only claims.
  if (size < 0 || uint64_t(size) > file.size()) throw CompoundFileError(kDamaged);

  std::vector<uint8_t> contents(static_cast<size_t>(size));
  size_t done = 0;
  while (done < contents.size()) {
    const size_t n = std::min(kReadSlice, contents.size() - done);
    if (gsf_input_read(stream.get(), n, contents.data() + done) == nullptr) {
      throw CompoundFileError(kDamaged);
    }
    done += n;
  }
  return contents;
}

std::vector<uint8_t> ReadCompoundContents(const std::string& path) {
  auto in = FileInStream::Open(path);
  if (!in) throw CompoundFileError("The file cannot be opened: " + path);
  std::vector<uint8_t> bytes(static_cast<size_t>(in->BytesLeft()));
  if (!bytes.empty() && in->Read(bytes.data(), bytes.size()) != bytes.size()) {
    throw CompoundFileError("The file cannot be read: " + path);
  }
  return ReadCompoundContentsFromBytes(bytes);
}

std::vector<uint8_t> BuildCompoundFile(const std::vector<uint8_t>& contents,
                                       const CompoundClassId& classId) {
  GsfRef<GsfOutput> sink(gsf_output_memory_new());
  GsfRef<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
  if (!root) throw ArchiveException(ArchiveException::Kind::WriteFailed, "compound file");
  if (!gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root.get()), classId.data())) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "compound file class id");
  }
  {
    GsfRef<GsfOutput> stream(gsf_outfile_new_child(root.get(), kContentsStreamName, FALSE));
    if (!stream) throw ArchiveException(ArchiveException::Kind::WriteFailed, "Contents stream");
    size_t done = 0;
    while (done < contents.size()) {
      const size_t n = std::min(kReadSlice, contents.size() - done);
      if (!gsf_output_write(stream.get(), n, contents.data() + done)) {
        throw ArchiveException(ArchiveException::Kind::WriteFailed, "Contents stream");
      }
      done += n;
    }
    if (!gsf_output_close(stream.get())) {
      throw ArchiveException(ArchiveException::Kind::WriteFailed, "Contents stream");
    }
  }
  if (!gsf_output_close(GSF_OUTPUT(root.get()))) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "compound file");
  }
  auto* memory = GSF_OUTPUT_MEMORY(sink.get());
  const guint8* bytes = gsf_output_memory_get_bytes(memory);
  const gsf_off_t size = gsf_output_size(sink.get());
  if (bytes == nullptr || size <= 0) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "compound file");
  }
  return std::vector<uint8_t>(bytes, bytes + size);
}

void WriteCompoundContents(const std::string& path, const std::vector<uint8_t>& contents,
                           const CompoundClassId& classId) {
  // The whole container is built before the temporary file is made, so a
  // failure here leaves nothing on disk.
  const std::vector<uint8_t> file = BuildCompoundFile(contents, classId);
  auto out = FileOutStream::Begin(path);
  if (!out) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "cannot create a file beside " + path);
  }
  out->Write(file.data(), file.size());
  out->Commit();
}

}  // namespace vel
