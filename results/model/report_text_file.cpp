#include "results/model/report_text_file.h"

#include "foundation/spice_value.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"

bool TCReportTextFile::Commit() const {
  auto out = vel::FileOutStream::Begin(path_);
  if (out == nullptr) return false;
  try {
    out->Write(text_.data(), text_.size());
    out->Commit();
  } catch (const vel::ArchiveException&) {
    return false;
  }
  return true;
}

std::string ReportValue(double value) { return FormatSpiceValue(value); }
