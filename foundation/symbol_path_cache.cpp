#include "foundation/symbol_path_cache.h"

#include "foundation/data_folders.h"

namespace {
// Loads run on one thread each; a scope covers its own thread's load only.
thread_local std::unordered_map<std::string, std::string>* tSymbolPaths = nullptr;
}  // namespace

SymbolPathCacheScope::SymbolPathCacheScope() : previous_(tSymbolPaths) { tSymbolPaths = &paths_; }

SymbolPathCacheScope::~SymbolPathCacheScope() { tSymbolPaths = previous_; }

std::string ResolveSymbolFile(std::string_view path) {
  if (tSymbolPaths == nullptr) return FindDataFile(path);
  const auto [found, inserted] = tSymbolPaths->try_emplace(std::string(path));
  if (inserted) found->second = FindDataFile(path);
  return found->second;
}
