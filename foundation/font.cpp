/*
 * Moves font descriptions to and from archives as raw bytes and measures text at a zoom factor. A
 * measurement passes a copy of the font through ScaledLogFont, which relies on TruncateToInt for
 * its range, and selects that copy only between Save and Restore.
 */
#include "foundation/font.h"

#include <array>
#include <cmath>
#include <limits>

VEL_IMPLEMENT_SERIAL(TCFont, 1)

void TCFont::Serialize(vel::Archive& ar) { TransferLogFont(ar, logFont); }

void TransferLogFont(vel::Archive& ar, vel::LogFont& font) {
  if (ar.IsStoring()) {
    const auto bytes = font.ToBytes();
    ar.WriteBytes(bytes.data(), bytes.size());
    return;
  }
  std::array<uint8_t, vel::LogFont::kFileSize> bytes{};
  ar.ReadBytes(bytes.data(), bytes.size());
  font = vel::LogFont::FromBytes(bytes);
}

int32_t TruncateToInt(float value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // 2^31 is exact in single precision; every float below it fits.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

vel::LogFont ScaledLogFont(const vel::LogFont& font, float factor) {
  vel::LogFont scaled = font;
  // A height of -13 at factor 1.5 gives -19.5 and is kept as -19.
  scaled.height = TruncateToInt(static_cast<float>(font.height) * factor);
  scaled.width = TruncateToInt(factor * static_cast<float>(font.width));
  return scaled;
}

vel::Size GetScaledTextExtent(vel::DrawContext* context, const std::string& text,
                              const vel::LogFont& font, float factor) {
  if (context == nullptr) return {};
  context->Save();
  vel::Size extent;
  // When the selection fails the extent keeps its initial value, and Restore still runs.
  if (context->SelectFont(ScaledLogFont(font, factor))) extent = context->GetTextExtent(text);
  context->Restore();
  return extent;
}

vel::Size GetScaledTextExtent(const std::string& text, const vel::LogFont& font, float factor) {
  return GetScaledTextExtent(vel::ScreenContext(), text, font, factor);
}
