#pragma once
// The device designer of junction FETs and MOSFETs: which quantity it
// holds, the drain current it aims at and whether it determines width or
// length. The record keeps the three in its spare values 4 to 6.

#include <cstdint>

class TCSchematicObjectData;

namespace vel {

class DataExchange;

struct DesignerFields {
  int32_t& source;  // the radio index: none, drain voltage, source voltage, drain current
  double& drainCurrent;
  int32_t& mode;  // 0 determines the length, 1 the width
};

void ExchangeDesigner(DataExchange& dx, const DesignerFields& fields);
// A record without the spare values loads the designer switched off.
void LoadDesigner(const TCSchematicObjectData& record, const DesignerFields& fields);
void StoreDesigner(TCSchematicObjectData& record, const DesignerFields& fields);

}  // namespace vel
