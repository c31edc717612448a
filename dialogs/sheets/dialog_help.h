#pragma once
// The help of a dialog's own Help button: the topic whose context id is
// the dialog's template id above the base the dialogs' ids share.

#include "platform/ui_services.h"

namespace vel {

inline constexpr int kDialogHelpBase = 0x20000;

inline void OpenDialogHelp(int templateId) { Ui().OpenHelpTopic(kDialogHelpBase + templateId); }

}  // namespace vel
