#pragma once

#include <stdexcept>
#include <string>

namespace vel {

class ArchiveException : public std::runtime_error {
 public:
  enum class Kind {
    EndOfFile,    // fewer bytes than the record needs
    BadClass,     // unknown class name, a name of 64 characters or more, the wrong base
    BadSchema,    // a class stored with another schema number than ours
    BadIndex,     // a back-reference or tag that names nothing read so far
    BadCount,     // a count or length that the bytes left cannot hold
    WriteFailed,  // a write, flush or rename that did not happen
  };

  ArchiveException(Kind kind, const std::string& detail)
      : std::runtime_error(detail), kind_(kind) {}

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace vel
