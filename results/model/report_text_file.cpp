/*
 * Buffers report text and passes it to the output stream a block at a time, holding any failure in
 * one flag until Commit turns it into a result. A caller can so write a whole report without
 * checks and test Commit alone.
 */
#include "results/model/report_text_file.h"

#include <filesystem>
#include <system_error>

#include "foundation/spice_value.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"

TCReportTextFile::TCReportTextFile(std::string path) : path_(std::move(path)) {
  stream_ = vel::FileOutStream::Begin(path_);
  failed_ = stream_ == nullptr;
  // A block goes out after the piece that fills it was appended, so the spare 256 bytes let a
  // short piece overshoot without a reallocation.
  block_.reserve(kBlockSize + 256);
}

// An uncommitted file's temporary file goes with its stream.
TCReportTextFile::~TCReportTextFile() = default;

void TCReportTextFile::WriteBlock() {
  if (!failed_) {
    try {
      stream_->Write(block_.data(), block_.size());
    } catch (const vel::ArchiveException&) {
      failed_ = true;
    }
  }
  // Emptied after a failure too, so later text does not pile up.
  block_.clear();
}

bool TCReportTextFile::Commit() {
  WriteBlock();
  if (failed_) return false;
  try {
    stream_->Commit();
  } catch (const vel::ArchiveException&) {
    failed_ = true;
    return false;
  }
  // The file is in place; nothing more goes into it.
  failed_ = true;
  return true;
}

std::string ReportValue(double value) { return FormatSpiceValue(value); }

void WithdrawReport(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(path), ignored);
}
