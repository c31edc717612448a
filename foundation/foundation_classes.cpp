/*
 * Enters the library's persistent types in the one shared class registry, by one explicit call per
 * type.
 */
#include "foundation/foundation_classes.h"

#include "foundation/database_id_info.h"
#include "foundation/font.h"
#include "foundation/name_value_data.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/string_list.h"
#include "foundation/text_bitmap.h"
#include "platform/serializable.h"

void RegisterFoundationClasses() {
  // Nothing here finds classes by itself, so a persistent class added to the library needs its own
  // Register line below.
  auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCObject>();
  registry.Register<TCStringListData>();
  registry.Register<TCStringList>();
  registry.Register<TCComponentInfo>();
  registry.Register<TCNameValueData>();
  registry.Register<TCDataBaseIdInfo>();
  registry.Register<TCSpiceParameters>();
  registry.Register<TCSpiceParametersList>();
  registry.Register<TCFont>();
  registry.Register<TCTextBitmap>();
}
