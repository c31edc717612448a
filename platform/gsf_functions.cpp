/*
 * Binds libgsf at run time and hands out its functions as a table of pointers. LoadGsf runs the
 * load once; Load opens the library and Find fills one entry per symbol name. The table is given
 * out only when every symbol was found, so a caller checks one pointer for null and needs no check
 * per function.
 */
#include "platform/gsf_functions.h"

#include <dlfcn.h>

#include <mutex>

namespace vel {
namespace {

// The library by its interface version; the development link name only
// where the versioned one is absent.
constexpr const char* kLibraryNames[] = {"libgsf-1.so.114", "libgsf-1.so"};

// The type of the table entry passed in decides the cast, so the entry's declaration must match
// the library's real signature.
template <class Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool Load(GsfFunctions& f) {
  void* library = nullptr;
  for (const char* name : kLibraryNames) {
    // RTLD_NOW resolves the library's undefined functions here, so an unusable library fails at
    // this call and not at a later use. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // afterwards.
    library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) break;
  }
  // Must come before the lookups: on Linux a null handle makes dlsym search the program's global
  // symbols.
  if (library == nullptr) return false;
  // The GLib functions come through the library's own dependencies. The
  // library stays loaded for the program's life: its types are registered
  // with GLib for good.
  return Find(library, "gsf_input_memory_new", f.input_memory_new) &&
         Find(library, "gsf_input_stdio_new_FILE", f.input_stdio_new_FILE) &&
         Find(library, "gsf_infile_msole_new", f.infile_msole_new) &&
         Find(library, "gsf_infile_child_by_name", f.infile_child_by_name) &&
         Find(library, "gsf_infile_num_children", f.infile_num_children) &&
         Find(library, "gsf_infile_get_type", f.infile_get_type) &&
         Find(library, "gsf_input_size", f.input_size) &&
         Find(library, "gsf_input_read", f.input_read) &&
         Find(library, "gsf_output_memory_new", f.output_memory_new) &&
         Find(library, "gsf_output_stdio_new_FILE", f.output_stdio_new_FILE) &&
         Find(library, "gsf_outfile_msole_new", f.outfile_msole_new) &&
         Find(library, "gsf_outfile_msole_set_class_id", f.outfile_msole_set_class_id) &&
         Find(library, "gsf_outfile_new_child", f.outfile_new_child) &&
         Find(library, "gsf_output_write", f.output_write) &&
         Find(library, "gsf_output_close", f.output_close) &&
         Find(library, "gsf_output_is_closed", f.output_is_closed) &&
         Find(library, "gsf_output_error", f.output_error) &&
         Find(library, "gsf_output_memory_get_bytes", f.output_memory_get_bytes) &&
         Find(library, "gsf_output_size", f.output_size) &&
         Find(library, "g_object_unref", f.object_unref) &&
         Find(library, "g_type_check_instance_is_a", f.type_check_instance_is_a) &&
         Find(library, "g_error_free", f.error_free) &&
         Find(library, "g_log_set_handler", f.log_set_handler);
}

}  // namespace

const GsfFunctions* LoadGsf() {
  static GsfFunctions functions{};
  static bool loaded = false;
  static std::once_flag once;
  // Concurrent first callers wait until the load has finished. A failed load is remembered too, so
  // later calls answer null without trying again.
  std::call_once(once, [] { loaded = Load(functions); });
  return loaded ? &functions : nullptr;
}

}  // namespace vel
