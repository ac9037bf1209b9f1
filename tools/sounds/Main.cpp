// kreslio-sounds: synthesises the short sounds that ship with Kreslío and
// writes them as WAV files (16-bit mono PCM).
//
//   kreslio-sounds ROOT          write data/Sounds/*.wav into the tree at ROOT
//   kreslio-sounds --check ROOT  check them: a valid header, under a second,
//                                no sample at full scale

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Samples per second, written into the header. Problem reads it back, so a sound must stay under
// this many samples.
constexpr int Rate = 22050;
constexpr double Pi = std::numbers::pi;
// The loudest a sound may be: well below full scale, so nothing clips.
constexpr double Peak = 0.6;
// With Peak 0.6 the loudest sample becomes lround(0.6 * 32767) = 19660. That lies between the
// check's silence floor of 32767 / 10 = 3276 and full scale.
constexpr int FullScale = 32767;

using TSamples = std::vector<double>;

// A tone from F0 to F1 Hz over Seconds, with a short attack and a decay, added
// into Out at Start seconds. A second harmonic rounds it.
void Tone(TSamples& Out, double Start, double Seconds, double F0, double F1, double Decay) {
  // Start and length are truncated to whole samples. For Placed, 0.09 * 22050 = 1984.5, so it gets
  // 1984 samples.
  const auto First = static_cast<size_t>(Start * Rate);
  const auto Count = static_cast<size_t>(Seconds * Rate);
  // Out only grows, so tones that overlap in time are summed, not overwritten.
  if (Out.size() < First + Count)
    Out.resize(First + Count, 0.0);
  double Phase = 0;
  for (size_t I = 0; I < Count; ++I) {
    const double T = static_cast<double>(I) / Rate;
    const double F = F0 + (F1 - F0) * (T / Seconds);
    // The phase is accumulated rather than computed from F * T, so a sweep from F0 to F1 stays
    // continuous.
    Phase += 2 * Pi * F / Rate;
    // Attack rises to 1 over the first 5 ms and Release falls to 0 over the last 10 ms, so the
    // tone starts and ends at zero.
    const double Attack = std::min(1.0, T / 0.005);
    const double Release = std::min(1.0, (Seconds - T) / 0.01);
    const double Envelope = Attack * Release * std::exp(-Decay * T);
    Out[First + I] += Envelope * (std::sin(Phase) + 0.25 * std::sin(2 * Phase));
  }
}

// Scaled so that the loudest sample is Peak of full scale.
std::vector<int16_t> Normalise(const TSamples& In) {
  double Max = 0;
  for (double V : In)
    Max = std::max(Max, std::abs(V));
  std::vector<int16_t> Out;
  Out.reserve(In.size());
  for (double V : In)
    Out.push_back(static_cast<int16_t>(std::lround(V / Max * Peak * FullScale)));
  return Out;
}

TSamples Placed() {
  TSamples S;
  Tone(S, 0, 0.09, 700, 1100, 25);
  return S;
}

TSamples Removed() {
  TSamples S;
  Tone(S, 0, 0.18, 620, 260, 12);
  return S;
}

TSamples Solved() {
  TSamples S;
  const double Notes[] = {523.25, 659.25, 783.99, 1046.5}; // C E G C
  // Notes start 0.11 s apart, and each but the last lasts 0.14 s, so neighbours overlap. The last
  // ends at 0.33 + 0.4 = 0.73 s, giving 16096 samples in all.
  for (int I = 0; I < 4; ++I)
    Tone(S, I * 0.11, I == 3 ? 0.4 : 0.14, Notes[I], Notes[I], I == 3 ? 6 : 10);
  return S;
}

TSamples Refused() {
  TSamples S;
  Tone(S, 0, 0.09, 233, 220, 8);
  Tone(S, 0.12, 0.12, 196, 185, 8);
  return S;
}

struct TSound {
  const char* Name;
  std::function<TSamples()> Make;
};

const std::vector<TSound>& Sounds() {
  static const std::vector<TSound> List = {
      {"Placed.wav", Placed}, {"Removed.wav", Removed}, {"Solved.wav", Solved}, {"Refused.wav", Refused}};
  return List;
}

void Put32(std::string& B, uint32_t V) {
  for (int I = 0; I < 4; ++I)
    B += static_cast<char>((V >> (8 * I)) & 0xFF);
}
void Put16(std::string& B, uint16_t V) {
  B += static_cast<char>(V & 0xFF);
  B += static_cast<char>(V >> 8);
}
uint32_t Get32(const std::string& B, size_t At) {
  uint32_t V = 0;
  // Reads the four bytes from the highest down, so the first byte ends up lowest, matching Put32.
  for (int I = 3; I >= 0; --I)
    V = (V << 8) | static_cast<uint8_t>(B[At + static_cast<size_t>(I)]);
  return V;
}
uint16_t Get16(const std::string& B, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(B[At]) | (static_cast<uint8_t>(B[At + 1]) << 8));
}

std::string Wav(const std::vector<int16_t>& Samples) {
  const auto Data = static_cast<uint32_t>(Samples.size() * 2);
  std::string B = "RIFF";
  // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus the
  // samples.
  Put32(B, 36 + Data);
  B += "WAVEfmt ";
  Put32(B, 16);
  Put16(B, 1); // PCM
  Put16(B, 1); // mono
  Put32(B, Rate);
  Put32(B, Rate * 2);
  Put16(B, 2);
  Put16(B, 16);
  B += "data";
  Put32(B, Data);
  for (int16_t S : Samples)
    Put16(B, static_cast<uint16_t>(S));
  return B;
}

std::string Folder(const std::string& Root) { return Root + "/data/Sounds/"; }

int Write(const std::string& Root) {
  for (const TSound& S : Sounds()) {
    const std::string Name = Folder(Root) + S.Name;
    std::ofstream Out(Name, std::ios::binary | std::ios::trunc);
    const std::string Bytes = Wav(Normalise(S.Make()));
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    // A failed write stops the loop with 1 and leaves the sounds already written in place.
    if (!Out) {
      std::fprintf(stderr, "kreslio-sounds: cannot write %s\n", Name.c_str());
      return 1;
    }
  }
  return 0;
}

// The problem of one WAV file, or "".
std::string Problem(const std::string& B) {
  if (B.size() < 44 || B.compare(0, 4, "RIFF") != 0 || B.compare(8, 8, "WAVEfmt ") != 0 ||
      B.compare(36, 4, "data") != 0)
    return "not a canonical WAV file";
  // Offsets follow the 44-byte header that Wav writes. The sizes are at 4 and 40; format, channels
  // and rate at 20, 22 and 24; bits per sample at 34.
  if (Get32(B, 4) != B.size() - 8)
    return "RIFF size does not match the file";
  if (Get16(B, 20) != 1 || Get16(B, 22) != 1 || Get16(B, 34) != 16)
    return "not 16-bit mono PCM";
  const uint32_t Data = Get32(B, 40);
  if (Data != B.size() - 44 || Data == 0)
    return "data size does not match the file";
  const uint32_t SampleRate = Get32(B, 24);
  // Data / 2 is the sample count, which must be below one second's worth at the file's own rate.
  if (SampleRate == 0 || Data / 2 >= SampleRate)
    return "not shorter than a second";
  int Max = 0;
  for (size_t I = 44; I + 1 < B.size(); I += 2)
    Max = std::max(Max, std::abs(static_cast<int>(static_cast<int16_t>(Get16(B, I)))));
  if (Max >= FullScale)
    return "clips (a sample at full scale)";
  if (Max < FullScale / 10)
    return "nearly silent";
  return "";
}

int Check(const std::string& Root) {
  int Failures = 0;
  for (const TSound& S : Sounds()) {
    const std::string Name = Folder(Root) + S.Name;
    std::ifstream In(Name, std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // A missing file reads as no bytes, so it is reported here rather than by Problem.
    const std::string Why = In.bad() || Bytes.empty() ? "missing or empty" : Problem(Bytes);
    if (!Why.empty()) {
      std::fprintf(stderr, "%s: %s\n", Name.c_str(), Why.c_str());
      ++Failures;
    }
  }
  return Failures;
}

} // namespace

int main(int Argc, char** Argv) {
  if (Argc == 3 && std::strcmp(Argv[1], "--check") == 0)
    return Check(Argv[2]) == 0 ? 0 : 1;
  // A root beginning with '-' is refused, so a mistyped option is not taken for a path.
  if (Argc == 2 && Argv[1][0] != '-')
    return Write(Argv[1]);
  std::fprintf(stderr, "usage: kreslio-sounds ROOT | --check ROOT\n");
  return 2;
}
