#pragma once
// The compound-file library, loaded the first time a compound file is read
// or written rather than with the program: it brings GIO and more with it,
// a cost every start would pay for files most starts never open. Only
// compound_file.cpp uses this; its GLib types stay there.

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output-stdio.h>

namespace vel {

// The library's functions in use, with the GLib ones it brings.
struct GsfFunctions {
  decltype(&gsf_input_memory_new) input_memory_new;
  decltype(&gsf_input_stdio_new_FILE) input_stdio_new_FILE;
  decltype(&gsf_infile_msole_new) infile_msole_new;
  decltype(&gsf_infile_child_by_name) infile_child_by_name;
  decltype(&gsf_infile_num_children) infile_num_children;
  decltype(&gsf_infile_get_type) infile_get_type;
  decltype(&gsf_input_size) input_size;
  decltype(&gsf_input_read) input_read;
  decltype(&gsf_output_memory_new) output_memory_new;
  decltype(&gsf_output_stdio_new_FILE) output_stdio_new_FILE;
  decltype(&gsf_outfile_msole_new) outfile_msole_new;
  decltype(&gsf_outfile_msole_set_class_id) outfile_msole_set_class_id;
  decltype(&gsf_outfile_new_child) outfile_new_child;
  decltype(&gsf_output_write) output_write;
  decltype(&gsf_output_close) output_close;
  decltype(&gsf_output_is_closed) output_is_closed;
  decltype(&gsf_output_error) output_error;
  decltype(&gsf_output_memory_get_bytes) output_memory_get_bytes;
  decltype(&gsf_output_size) output_size;
  decltype(&g_object_unref) object_unref;
  decltype(&g_type_check_instance_is_a) type_check_instance_is_a;
  decltype(&g_error_free) error_free;
  decltype(&g_log_set_handler) log_set_handler;
};

// Loads the library once; null (every later call too) when it or one of
// its functions is missing.
const GsfFunctions* LoadGsf();

}  // namespace vel
