#pragma once

// speech-dispatcher's client library, loaded at run time so that Kreslío
// starts and works where it is missing. Only the few calls Kreslío makes are
// looked up; their C signatures are declared here, so no header of the
// library is needed to build.

#include <string>

namespace kreslio {

class TSpeechLibrary {
public:
  struct TConnection; // the library's own connection object, opaque
  using TOpen2 = TConnection* (*)(const char* ClientName, const char* ConnectionName, const char* UserName,
                                  int Mode, const void* Address, int AutoSpawn, char** Error);
  using TSay = int (*)(TConnection* Connection, int Priority, const char* Text);
  using TCancel = int (*)(TConnection* Connection);
  using TClose = void (*)(TConnection* Connection);
  using TSetLanguage = int (*)(TConnection* Connection, const char* Language);

  // The library's values of the calls' enumerations.
  static constexpr int ModeSingle = 0;
  static constexpr int PriorityText = 3;

  // Loads Name ("libspeechd.so.2" by default, see DefaultName); when it or
  // one of its calls is missing, Loaded() is false and Error() says why.
  explicit TSpeechLibrary(const std::string& Name);
  ~TSpeechLibrary();
  TSpeechLibrary(const TSpeechLibrary&) = delete;
  TSpeechLibrary& operator=(const TSpeechLibrary&) = delete;

  bool Loaded() const { return FHandle != nullptr; }
  const std::string& Error() const { return FError; }

  // The library's name: KRESLIO_SPEECH_LIBRARY when set (tests force a
  // missing one), else "libspeechd.so.2".
  static std::string DefaultName();

  TOpen2 Open2 = nullptr;
  TSay Say = nullptr;
  TCancel Cancel = nullptr;
  TClose Close = nullptr;
  TSetLanguage SetLanguage = nullptr;

private:
  void* FHandle = nullptr;
  std::string FError;
};

} // namespace kreslio
