#pragma once
// How the schematic document makes a graph layout file without showing
// it: the waveform window library installs the maker at start-up (tests
// install theirs); without one no layout can be made.

#include <string>

class TCVelmoranthDoc;

class TCGraphFileMaker {
 public:
  virtual ~TCGraphFileMaker() = default;
  // Whether the program can make graph documents at all.
  virtual bool HasGraphTemplate() const = 0;
  // An empty layout for `doc`'s results written at `path` by a document
  // that never shows a window; false when it could not be written.
  virtual bool MakeGraphFile(TCVelmoranthDoc& doc, const std::string& path) = 0;
};

// Installs `maker` (not owned; null removes it) and answers the previous.
TCGraphFileMaker* InstallGraphFileMaker(TCGraphFileMaker* maker);
// Null until one is installed.
TCGraphFileMaker* GetGraphFileMaker();
