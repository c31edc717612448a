#pragma once
// Circuit files read and written for the circuit library on a clipboard
// page of their own: the user's schematic clipboard is never emptied or
// changed by a library scan or a properties edit.

#include <string>
#include <string_view>

#include "libraries/circuit_file_link.h"
#include "schematic/schematic_clipboard.h"

class TCCircuitFiles : public CircuitFileLink {
 public:
  bool ReadProperties(const std::string& path, std::string& title, std::string& info) override;
  bool WriteProperties(const std::string& path, std::string_view title, std::string_view info) override;

 private:
  // False for a file that cannot be opened or is damaged.
  bool Load(const std::string& path);

  TCVelmoranthClipboard page_;
};
