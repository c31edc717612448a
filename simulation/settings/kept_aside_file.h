#pragma once
// Keeping a damaged or unreadable file aside under a name of its own, so
// that the file written in its place never destroys what the user had.

#include <string>

// "<file><suffix>", then "<file><suffix>2" and so on: the first name not
// in use.
std::string FreshKeptName(const std::string& file, const std::string& suffix);

struct KeptAsideFile {
  std::string keptPath;  // where the file now lies (or a copy of it); empty when it could not be kept
  std::string error;     // why it could not be kept
};

// Renames `file` to a fresh kept name; when it cannot be renamed, copies
// it there (the original then stays where it is).
KeptAsideFile KeepFileAside(const std::string& file, const std::string& suffix);
