#include "schematic/circuit_files.h"

#include "platform/archive_exception.h"

bool TCCircuitFiles::Load(const std::string& path) {
  try {
    return page_.LoadFromFile(path);
  } catch (const vel::ArchiveException&) {
    return false;
  }
}

bool TCCircuitFiles::ReadProperties(const std::string& path, std::string& title, std::string& info) {
  if (!Load(path)) return false;
  title = page_.PageTitle();
  info = page_.PageInfo();
  return true;
}

bool TCCircuitFiles::WriteProperties(const std::string& path, std::string_view title, std::string_view info) {
  // A file that did not read whole is never written back: that would cut
  // it down to what was read.
  if (!Load(path)) return false;
  page_.SetPageTitleAndInfo(title, info);
  try {
    return page_.SaveToFile(path);
  } catch (const vel::ArchiveException&) {
    return false;
  }
}
