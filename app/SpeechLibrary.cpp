/*
 * Loads the speech-dispatcher client library with dlopen and resolves its five calls into
 * TSpeechLibrary's public function pointers. If loading or any lookup fails, the handle is closed,
 * every pointer is reset to null and FError keeps the reason, so Loaded() is false.
 */
#include "app/SpeechLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

namespace kreslio {

namespace {

// The || chain in the constructor stops at the first missing symbol, and Error names that symbol.
template <typename T> bool Find(void* Handle, const char* Name, T& Function, std::string& Error) {
  void* Symbol = dlsym(Handle, Name);
  if (!Symbol) {
    Error = std::string("the speech library has no ") + Name;
    return false;
  }
  // dlsym answers a data pointer; POSIX guarantees it converts to a function's.
  Function = reinterpret_cast<T>(Symbol);
  return true;
}

} // namespace

TSpeechLibrary::TSpeechLibrary(const std::string& Name) {
  // RTLD_NOW resolves everything at load time, so a library with missing dependencies fails here
  // rather than at its first call.
  void* Handle = dlopen(Name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Handle) {
    const char* Why = dlerror();
    FError = Why ? Why : "cannot load " + Name;
    return;
  }
  if (!Find(Handle, "spd_open2", Open2, FError) || !Find(Handle, "spd_say", Say, FError) ||
      !Find(Handle, "spd_cancel", Cancel, FError) || !Find(Handle, "spd_close", Close, FError) ||
      !Find(Handle, "spd_set_language", SetLanguage, FError)) {
    dlclose(Handle);
    // Pointers found before the failure would point into the unloaded library, so all are cleared.
    Open2 = nullptr;
    Say = nullptr;
    Cancel = nullptr;
    Close = nullptr;
    SetLanguage = nullptr;
    return;
  }
  FHandle = Handle;
}

TSpeechLibrary::~TSpeechLibrary() {
  if (FHandle)
    dlclose(FHandle);
}

std::string TSpeechLibrary::DefaultName() {
  const char* Name = std::getenv("KRESLIO_SPEECH_LIBRARY");
  // An empty variable counts as unset.
  return Name && *Name ? Name : "libspeechd.so.2";
}

} // namespace kreslio
