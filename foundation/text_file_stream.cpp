/*
 * Opens a file and hands out its lines through one of two readers, textMode_ choosing both the
 * open mode and the reader. Each leaves the line's length in lastLineLength_, and clears the
 * stream's state before answering false.
 */
#include "foundation/text_file_stream.h"

#include <cstring>

#include "foundation/file_helpers.h"

bool TCIFStream::OpenFile(const std::string& path) {
  open(ResolveStoredPath(path), textMode_ ? std::ios::in : (std::ios::in | std::ios::binary));
  return is_open();
}

bool TCIFStream::ReadTextLine(char* buffer, int maximum) {
  if (buffer == nullptr || maximum <= 0) return false;
  return textMode_ ? ReadWithGetline(buffer, maximum) : ReadWithOwnLoop(buffer, maximum);
}

bool TCIFStream::ReadWithGetline(char* buffer, int maximum) {
  getline(buffer, maximum);
  if (fail() || bad()) {
    clear();
    return false;
  }
  // What getline took, less the line feed it took when it met one.
  std::streamsize taken = gcount();
  // For "ab\r\n" gcount is 4: less the LF 3, less the CR 2. A last line cut off by the file's end
  // has no LF to subtract.
  if (!eof() && taken > 0) --taken;
  size_t length = size_t(taken);
  if (length > 0 && buffer[length - 1] == '\r') buffer[--length] = '\0';
  lastLineLength_ = length;
  return true;
}

bool TCIFStream::ReadWithOwnLoop(char* buffer, int maximum) {
  if (eof() || peek() == traits_type::eof()) {
    clear();
    return false;
  }
  int stored = 0;
  int next = peek();
  // A longer line is cut: with maximum 4, "abcdef" comes as "abcd", then "ef".
  while (next != '\n' && next != '\r' && next != traits_type::eof() && stored < maximum) {
    buffer[stored++] = char(get());
    next = peek();
  }
  if (next == traits_type::eof()) {
    get();
    buffer[0] = '\0';
    clear();
    return false;
  }
  if (next == '\r') {
    get();
    if (peek() == '\n') get();
  } else if (next == '\n') {
    get();
  }
  buffer[stored] = '\0';
  lastLineLength_ = size_t(stored);
  return true;
}
