#include "document/ui/view_keys.h"

#include <QKeySequence>
#include <QString>
#include <vector>

#include "document/schematic_keys.h"

namespace {

struct KeyBinding {
  QKeyCombination key;
  int32_t command;
};

// The schematic window's key table read as Qt's key combinations, once.
const std::vector<KeyBinding>& Bindings() {
  static const std::vector<KeyBinding> bindings = [] {
    std::vector<KeyBinding> out;
    for (const vel::Accelerator& accelerator : vel::Accelerators()) {
      const QKeySequence sequence(QString::fromUtf8(accelerator.key), QKeySequence::PortableText);
      if (sequence.count() == 1) out.push_back({sequence[0], accelerator.command});
    }
    return out;
  }();
  return bindings;
}

}  // namespace

int32_t ViewCommandForKey(QKeyCombination key) {
  // The keypad's flag does not make another key.
  const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
  for (const KeyBinding& binding : Bindings()) {
    if (binding.key == plain) return binding.command;
  }
  return 0;
}
