#include "foundation/database_id_info.h"

VEL_IMPLEMENT_SERIAL(TCDataBaseIdInfo, 100)

void TCDataBaseIdInfo::ReplaceNameSuffix(std::string_view suffix) {
  // Characters, not bytes: a name may end in letters that UTF-8 writes in
  // more than one byte, and cutting one in half would spoil the name.
  std::size_t start = name.size();
  for (int characters = 0; characters < 3; ++characters) {
    if (start == 0) return;
    --start;
    while (start > 0 && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) --start;
  }
  name.replace(start, std::string::npos, suffix);
}

void TCDataBaseIdInfo::Serialize(vel::Archive& ar) {
  ar.Transfer(cornerModel);
  ar.Transfer(grade);
  ar.Transfer(kind);
  ar.Transfer(name);
  ar.Transfer(fileName);
  ar.Transfer(folder);
  ar.Transfer(modelType);
  ar.Transfer(keyword);
  ar.Transfer(spareString1);
  ar.Transfer(spareString2);
}
