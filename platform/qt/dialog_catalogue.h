#pragma once
// The program's own dialogs that are not property sheets, by class name,
// each made for checks that must reach every dialog the program has (that
// it fits the smallest screen). The property sheets are reached through
// their registered page forms (RegisteredPageFormIds), since every sheet
// is shown by the one sheet host from those forms.

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vel {

using DialogMaker = std::function<std::unique_ptr<QDialog>()>;

void RegisterDialog(const std::string& className, DialogMaker maker);
const std::map<std::string, DialogMaker>& RegisteredDialogs();

}  // namespace vel
