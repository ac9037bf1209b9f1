// A stand-in for speech-dispatcher's client library with the same C calls:
// it records them, and its connect waits until the test lets it go, as a
// server that hangs would. The speaker loads it by name as the real one.

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex Mutex;
std::condition_variable Released;
bool Open = false;
bool Refuse = false;
std::vector<std::string> Calls;
int Connection = 0;

void Record(const std::string& Call) {
  std::lock_guard Lock(Mutex);
  Calls.push_back(Call);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* spd_open2(const char*, const char*, const char*, int,
                                                       const void*, int, char** Error) {
  Record("open");
  std::unique_lock Lock(Mutex);
  Released.wait(Lock, [] { return Open; });
  if (Refuse) {
    *Error = strdup("refused");
    return nullptr;
  }
  return &Connection;
}
__attribute__((visibility("default"))) int spd_say(void*, int, const char* Text) {
  Record(std::string("say ") + Text);
  return 0;
}
__attribute__((visibility("default"))) int spd_cancel(void*) {
  Record("cancel");
  return 0;
}
__attribute__((visibility("default"))) void spd_close(void*) { Record("close"); }
__attribute__((visibility("default"))) int spd_set_language(void*, const char* Language) {
  Record(std::string("language ") + Language);
  return 0;
}

// For the test: lets connects through (or refuses them), and the calls so far.
__attribute__((visibility("default"))) void fake_release(bool RefuseConnection) {
  std::lock_guard Lock(Mutex);
  Open = true;
  Refuse = RefuseConnection;
  Released.notify_all();
}
__attribute__((visibility("default"))) void fake_reset() {
  std::lock_guard Lock(Mutex);
  Open = false;
  Refuse = false;
  Calls.clear();
}
__attribute__((visibility("default"))) void fake_calls(std::vector<std::string>* Out) {
  std::lock_guard Lock(Mutex);
  *Out = Calls;
}
}
