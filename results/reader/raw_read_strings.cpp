#include "results/reader/raw_read_strings.h"

namespace {

struct Entry {
  int id;
  const char* text;
};

constexpr Entry kTexts[] = {
    {raw_read_ids::kError, "Error"},
    {raw_read_ids::kStatus, "Status"},
    {raw_read_ids::kWarning, "Warning"},
    {raw_read_ids::kLoadDataError, "Load data error"},
    {raw_read_ids::kReadingPoint, "Reading data point %d of %d"},
    {raw_read_ids::kMarchingPoint, "Reading data point %d of %d"},
    {raw_read_ids::kMissingData, "The data file is missing some data"},
    {raw_read_ids::kNoPoints, "Number of points is zero"},
    {raw_read_ids::kInvalidHeader, "Invalid waveform header in xspice output file."},
    {raw_read_ids::kInvalidData, "Invalid waveform data in xspice output file."},
};

}  // namespace

const char* RawReadString(int id) {
  for (const Entry& entry : kTexts) {
    if (entry.id == id) return entry.text;
  }
  return "";
}
