#pragma once
// String lists and the component information record every component
// carries: seven free texts and a list of text pairs with a number. What
// the texts mean belongs to their users; these types fix order, copying and
// bytes.

#include <array>
#include <string>
#include <vector>

#include "platform/archive.h"

// An empty persistent base for records that want class-tagged storage.
class TCObject : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCObject)
 public:
  void Serialize(vel::Archive& ar) override;
  // Spare hook kept for the layout of derived records; nothing uses it.
  virtual void ReservedHook(int argument);
};

class TCStringListData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCStringListData)
 public:
  TCStringListData() = default;
  TCStringListData(std::string first, std::string second, float number)
      : firstText(std::move(first)), secondText(std::move(second)), value(number) {}

  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCStringListData&, const TCStringListData&) = default;

  std::string firstText;
  std::string secondText;
  float value = 0.0f;
};

class TCStringList : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCStringList)
 public:
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCStringList& other) { items = other.items; }
  friend bool operator==(const TCStringList&, const TCStringList&) = default;

  std::vector<TCStringListData> items;
};

class TCComponentInfo : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCComponentInfo)
 public:
  static constexpr int kTextCount = 7;

  void Serialize(vel::Archive& ar) override;
  void Copy(const TCComponentInfo& other);
  friend bool operator==(const TCComponentInfo&, const TCComponentInfo&) = default;

  std::array<std::string, kTextCount> texts;  // texts 1..7 at 0..6
  TCStringList list;
};
