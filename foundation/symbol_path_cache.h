#pragma once
// Symbol files named by the subcircuits of a library being loaded, resolved
// once each: a library names the same few files on thousands of comment
// lines, and every resolution searches the disk. Whoever loads a library
// (the whole-file reader, the library kept as text) holds a scope for the
// load; outside any scope every resolution searches.

#include <string>
#include <string_view>
#include <unordered_map>

class SymbolPathCacheScope {
 public:
  SymbolPathCacheScope();
  ~SymbolPathCacheScope();
  SymbolPathCacheScope(const SymbolPathCacheScope&) = delete;
  SymbolPathCacheScope& operator=(const SymbolPathCacheScope&) = delete;

 private:
  std::unordered_map<std::string, std::string> paths_;
  std::unordered_map<std::string, std::string>* previous_;
};

// The file a symbol comment names, as FindDataFile finds it; within a
// scope each distinct path is searched once.
std::string ResolveSymbolFile(std::string_view path);
