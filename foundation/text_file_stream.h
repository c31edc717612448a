#pragma once
// Line-by-line reading of text files whatever their line ends, for the
// engine output, log and re-run readers.

#include <cstddef>
#include <fstream>
#include <string>

class TCIFStream : public std::ifstream {
 public:
  // Set before opening. Text mode reads lines with getline (a CR before the
  // LF is dropped, as text mode does); binary mode reads them with our own
  // loop, which takes CR, LF and CR LF as line ends and never delivers a
  // last line without a line end - the engine may still be writing it.
  void SetTextMode(bool textMode) { textMode_ = textMode; }
  bool IsTextMode() const { return textMode_; }

  bool OpenFile(const std::string& path);

  // `buffer` holds `maximum` + 1 characters. False at the end of the file
  // (the stream's error state is cleared, so further calls stay false).
  bool ReadTextLine(char* buffer, int maximum);
  // Characters of the line the last successful ReadTextLine delivered,
  // without its line end: a line may hold a NUL, which ends it as a C
  // string but not here.
  size_t LastLineLength() const { return lastLineLength_; }

 private:
  bool ReadWithGetline(char* buffer, int maximum);
  bool ReadWithOwnLoop(char* buffer, int maximum);

  bool textMode_ = false;
  size_t lastLineLength_ = 0;
};
