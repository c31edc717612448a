#include "simulation/records/printer_data.h"

#include "simulation/records/screen_measurement.h"

VEL_IMPLEMENT_SERIAL(TCPrinterData, 100)

void TCPrinterData::Serialize(vel::Archive& ar) {
  Reserved.Serialize(ar);
  ar.Transfer(SpareFloat1);
  ar.Transfer(Border);
  ar.Transfer(SpareFloat2);
  ar.Transfer(PageRect);
}

void TCPrinterData::SetMarginsFromScreen() {
  const vel::Rect box = GetScreenClipBox();
  PageRect = vel::Rect(box.left + Border, box.top + Border, box.right - Border,
                       box.bottom - Border);
}
