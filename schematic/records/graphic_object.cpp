/*
 * Gives drawn objects their default behaviour and the stored form of the state they share.
 * Serialize runs one field sequence for both saving and loading, while the drawing, hit-test and
 * transform operations here do nothing and return fixed answers. The setters only record state in
 * the fields, and none of them repaints or recomputes the rectangle.
 */
#include "schematic/records/graphic_object.h"

#include <type_traits>

VEL_IMPLEMENT_SERIAL(TCGraphicObject, 100)

void TCGraphicObject::Serialize(vel::Archive& ar) {
  // The order of these transfers is the stored layout, so moving, adding or dropping one makes
  // existing data load into the wrong fields. symbolEditor, lineDirection and spareByte are not
  // transferred and keep their present values through a load.
  ar.Transfer(spareShort);
  ar.Transfer(halfSize);
  ar.Transfer(screenRect.Untracked());
  // The load wrote the rectangle through Untracked(), so the change is announced here by hand;
  // saving changes nothing and stays silent.
  if (!ar.IsStoring()) vel::NoteDrawnGeometryChanged();
  ar.Transfer(selected.Untracked());
  if (!ar.IsStoring()) vel::NoteSelectionChanged();
  ar.Transfer(wireMark);
  ar.Transfer(grabOffset);
  ar.Transfer(screenPosition);
  ar.Transfer(objectKind);
  ar.Transfer(hitTestable);
  ar.Transfer(highlighted);
  ar.Transfer(textImage);
  ar.Transfer(imageKind);
  ar.Transfer(lineCount);
  ar.Transfer(normalColor.ref);
  ar.Transfer(selectedColor.ref);
  ar.Transfer(highlightColor.ref);
  ar.Transfer(drawingType);
  ar.Transfer(lineStart);
  ar.Transfer(lineEnd);
  ar.Transfer(height);
  ar.Transfer(width);
  ar.Transfer(logicalPosition);
  ar.Transfer(logicalEndPoint);
  ar.Transfer(currentColor.ref);
  ar.Transfer(zoom);
  ar.Transfer(text);
  ar.Transfer(recordPosition);
  ar.Transfer(drawingOffset);
  ar.Transfer(mirrored);
  ar.Transfer(rotation);
  ar.Transfer(namedWire);
  ar.Transfer(pageNumber);
  ar.Transfer(pageName);
  ar.Transfer(textFontChoice);
}

void TCGraphicObject::CalcRect(int32_t, int32_t) {}

bool TCGraphicObject::ReservedCheckA(int32_t) { return true; }

int32_t TCGraphicObject::ReservedQueryB(int32_t, int32_t, int32_t, int32_t) { return 0; }

// With no picture there is nothing to hit, whatever hitTestable says.
bool TCGraphicObject::HitTest(int32_t, int32_t, bool) { return false; }

bool TCGraphicObject::ReservedCheckC(int32_t, int32_t, int32_t, int32_t) { return true; }

bool TCGraphicObject::ReservedCheckD(int32_t, int32_t, int32_t, int32_t) { return true; }

bool TCGraphicObject::DrawText(vel::DrawContext*, int32_t, int32_t) { return true; }

bool TCGraphicObject::Draw(vel::DrawContext*) { return true; }

void TCGraphicObject::Mirror() {}

void TCGraphicObject::Rotate() {}

void TCGraphicObject::Flip() {}

void TCGraphicObject::Select() { selected = 1; }

void TCGraphicObject::Deselect() { selected = 0; }

void TCGraphicObject::GetRect(vel::Rect& rect) const { rect = screenRect; }

void TCGraphicObject::SetHighlight(bool on) { highlighted = on ? 1 : 0; }

void TCGraphicObject::SetPosition(vel::Point point) { logicalPosition = point; }

void TCGraphicObject::SetEndPosition(vel::Point point) { logicalEndPoint = point; }

vel::Point TCGraphicObject::SetOffset(int32_t x, int32_t y) {
  grabOffset = vel::Point(x, y);
  return grabOffset;
}

// Assigns the whole base part, then puts back the two fields that must survive, so a newly added
// field is copied unless it is saved here too. The qualified operator= leaves fields of derived
// classes alone.
void TCGraphicObject::CopyFrom(const TCGraphicObject& other) {
  if (&other == this) return;
  const uint8_t ownSpareByte = spareByte;
  const int32_t ownLineDirection = lineDirection;
  TCGraphicObject::operator=(other);
  spareByte = ownSpareByte;
  lineDirection = ownLineDirection;
}

// The screen rectangle must not cost drawn objects their cheap moves.
static_assert(std::is_nothrow_move_constructible_v<TCGraphicObject>);
