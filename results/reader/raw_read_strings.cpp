#include "results/reader/raw_read_strings.h"

#include "foundation/message_strings.h"

// The shared table's texts are literals, so the view's data ends in a NUL.
const char* RawReadString(int id) {
  const std::string_view text = MessageString(id);
  return text.empty() ? "" : text.data();
}
