/*
 * Keeps dialog makers in one shared map; registering a class name again replaces its maker.
 */
#include "platform/qt/dialog_catalogue.h"

namespace vel {

namespace {

std::map<std::string, DialogMaker>& Catalogue() {
  // Created on first use, so registration during static initialisation finds it ready.
  static std::map<std::string, DialogMaker> dialogs;
  return dialogs;
}

}  // namespace

void RegisterDialog(const std::string& className, DialogMaker maker) { Catalogue()[className] = std::move(maker); }

const std::map<std::string, DialogMaker>& RegisteredDialogs() { return Catalogue(); }

}  // namespace vel
