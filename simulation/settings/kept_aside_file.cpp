/*
 * Finds an unused name and moves a file to it, falling back to a copy.
 */
#include "simulation/settings/kept_aside_file.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string FreshKeptName(const std::string& file, const std::string& suffix) {
  std::error_code ec;
  const std::string base = file + suffix;
  std::string candidate = base;
  // fs::exists follows links, so a link whose target is gone needs the second test to count as
  // taken.
  for (int n = 2; fs::exists(candidate, ec) || fs::is_symlink(candidate, ec); ++n) {
    candidate = base + std::to_string(n);
  }
  return candidate;
}

KeptAsideFile KeepFileAside(const std::string& file, const std::string& suffix) {
  KeptAsideFile result;
  const std::string kept = FreshKeptName(file, suffix);
  std::error_code ec;
  fs::rename(file, kept, ec);
  // Reuses ec, so a successful copy clears the rename's error and a failed one reports its own.
  if (ec) fs::copy_file(file, kept, ec);
  if (ec) {
    result.error = ec.message();
  } else {
    result.keptPath = kept;
  }
  return result;
}
