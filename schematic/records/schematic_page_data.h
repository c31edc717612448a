#pragma once
// What the page properties edit about one page: its number, title and
// information text, and the file it was loaded from. The clipboard and the
// circuit files reuse the title (circuit type, a line feed, circuit name)
// and the information (the circuit description).

#include <cstdint>
#include <string>

#include "platform/archive.h"

class TCSchematicPageData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSchematicPageData)
 public:
  // Page number, title, information. The file name is where the page came
  // from this time; it is never written, and a load leaves it as it was.
  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCSchematicPageData&, const TCSchematicPageData&) = default;

  int32_t pageNumber = 0;  // "Page Number:"
  std::string pageTitle;   // "Page Title:"
  std::string pageInfo;    // "Page Info:"
  std::string fileName;    // "File Name:"
};
