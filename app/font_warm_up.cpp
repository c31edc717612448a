#include "app/font_warm_up.h"

#include <dlfcn.h>

#include <thread>

namespace vel {
namespace {

// Joined at the latest when the program ends, however it ends.
struct WarmUpThread {
  ~WarmUpThread() {
    if (thread.joinable()) thread.join();
  }
  std::thread thread;
};

std::thread& WarmUp() {
  static WarmUpThread warmUp;
  return warmUp.thread;
}

}  // namespace

void StartFontWarmUp() {
  if (WarmUp().joinable()) return;
  // The toolkit has loaded the font library already; it is only looked
  // up, never loaded here, so no build of ours depends on its headers.
  void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return;
  using InitialiseFunction = int (*)();
  const auto initialise = reinterpret_cast<InitialiseFunction>(dlsym(library, "FcInit"));
  if (initialise == nullptr) {
    dlclose(library);
    return;
  }
  // The library keeps the configuration it reads as its current one, which
  // the toolkit then takes instead of reading its own.
  WarmUp() = std::thread([library, initialise] {
    initialise();
    dlclose(library);
  });
}

void FinishFontWarmUp() {
  if (WarmUp().joinable()) WarmUp().join();
}

}  // namespace vel
