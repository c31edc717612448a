#pragma once
// The recent-file list of the File menu: the 16 schematics opened or saved
// last, newest first. Only schematic files (".qvs" in any letter case)
// enter it; a path already listed (the same file once resolved) moves to
// the top instead of standing twice.

#include <cstddef>
#include <string>
#include <vector>

class TCRecentFileList {
 public:
  static constexpr size_t kCapacity = 16;

  // Puts `path` first; false (and nothing changes) for a path that is not
  // a schematic file.
  bool Add(const std::string& path);
  void Remove(const std::string& path);
  const std::vector<std::string>& Paths() const { return paths_; }
  // Replaces the list with `paths` as stored (newest first), keeping the
  // rule of Add: other kinds, repeats and entries past the capacity go.
  void Assign(const std::vector<std::string>& paths);

  // The menu text of entry `index` (from 0): "&1 name" and so on, the
  // number underlined for the first nine.
  std::string MenuText(size_t index) const;

 private:
  std::vector<std::string> paths_;
};

// True for a path whose extension, lower-cased, is "qvs".
bool IsSchematicPath(const std::string& path);
// The two paths name the same file: equal once made absolute and resolved
// (links followed where the file exists), compared exactly.
bool IsSameFile(const std::string& first, const std::string& second);
