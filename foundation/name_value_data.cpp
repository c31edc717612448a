/*
 * Saves and loads one item through the same code.
 */
#include "foundation/name_value_data.h"

VEL_IMPLEMENT_SERIAL(TCNameValueData, 100)

void TCNameValueData::Serialize(vel::Archive& ar) {
  // This order is the stored layout.
  ar.Transfer(value);
  ar.Transfer(name);
  if (ar.IsLoading()) {
    textValue.clear();
    isText = false;
    enabled = true;
  }
}
