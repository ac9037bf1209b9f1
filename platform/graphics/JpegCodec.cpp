#include "platform/graphics/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/graphics/FileBytes.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Memory libjpeg may take for one picture (progressive pictures keep all
// coefficients); beyond it libjpeg fails instead of asking for more.
constexpr long MaxJpegMemory = 512L * 1024 * 1024;
// Progressive pictures with absurd numbers of scans take forever to decode.
constexpr int MaxJpegScans = 1000;

// Plain data shared with libjpeg's callbacks: libjpeg leaves through
// longjmp, which must not skip a C++ destructor.
struct TJpegContext {
  jpeg_decompress_struct Info;
  jpeg_error_mgr Errors;
  jpeg_progress_mgr Progress;
  std::jmp_buf Jump;
  char Error[JMSG_LENGTH_MAX] = {};
  bool Created = false;
};

void OnError(j_common_ptr Info) {
  auto* C = reinterpret_cast<TJpegContext*>(Info->client_data);
  (*Info->err->format_message)(Info, C->Error);
  std::longjmp(C->Jump, 1);
}

// Warnings are ignored, except running out of data: a truncated file is an error.
void OnMessage(j_common_ptr Info, int Level) {
  if (Level < 0 && Info->err->msg_code == JWRN_JPEG_EOF)
    (*Info->err->error_exit)(Info);
}

void OnProgress(j_common_ptr Info) {
  auto* D = reinterpret_cast<j_decompress_ptr>(Info);
  if (D->input_scan_number > MaxJpegScans) {
    Info->err->msg_code = JERR_BAD_SCAN_SCRIPT;
    std::snprintf(reinterpret_cast<TJpegContext*>(Info->client_data)->Error, JMSG_LENGTH_MAX,
                  "too many scans");
    std::longjmp(reinterpret_cast<TJpegContext*>(Info->client_data)->Jump, 1);
  }
}

// Reads the header and chooses the output colour space. The setjmp frames
// stay in these small functions, which have no locals with destructors.
bool ReadHeader(TJpegContext* C, const uint8_t* Data, size_t Size) {
  if (setjmp(C->Jump))
    return false;
  jpeg_create_decompress(&C->Info);
  C->Created = true;
  C->Info.mem->max_memory_to_use = MaxJpegMemory;
  C->Info.progress = &C->Progress;
  jpeg_mem_src(&C->Info, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(&C->Info, TRUE);
  if (C->Info.jpeg_color_space == JCS_CMYK || C->Info.jpeg_color_space == JCS_YCCK)
    C->Info.out_color_space = JCS_CMYK;
  else
    C->Info.out_color_space = JCS_EXT_BGRA; // grey and colour alike, alpha byte 255
  return true;
}

bool StartDecompress(TJpegContext* C) {
  if (setjmp(C->Jump))
    return false;
  jpeg_start_decompress(&C->Info);
  return true;
}

bool ReadLines(TJpegContext* C, JSAMPARRAY Rows) {
  if (setjmp(C->Jump))
    return false;
  while (C->Info.output_scanline < C->Info.output_height) {
    JSAMPARRAY Next = Rows + C->Info.output_scanline;
    jpeg_read_scanlines(&C->Info, Next, 1);
  }
  jpeg_finish_decompress(&C->Info);
  return true;
}

class TJpegHandle {
public:
  TJpegHandle() {
    std::memset(&FContext.Info, 0, sizeof FContext.Info);
    FContext.Info.err = jpeg_std_error(&FContext.Errors);
    FContext.Errors.error_exit = OnError;
    FContext.Errors.emit_message = OnMessage;
    FContext.Progress.progress_monitor = OnProgress;
    FContext.Info.client_data = &FContext;
  }
  ~TJpegHandle() {
    if (FContext.Created)
      jpeg_destroy_decompress(&FContext.Info);
  }
  TJpegHandle(const TJpegHandle&) = delete;
  TJpegHandle& operator=(const TJpegHandle&) = delete;
  TJpegContext& Context() { return FContext; }

private:
  TJpegContext FContext;
};

[[noreturn]] void RaiseJpegError(const TJpegContext& C) {
  throw Exception(Fill(Tr("Bad JPEG picture: %1"), {C.Error}));
}

// CMYK rows, as Adobe writes them (inverted) or plain, into BGRA.
void CmykToBgra(TDecodedImage& Image, bool Inverted) {
  uint8_t* P = Image.Pixels.data();
  for (size_t I = 0, N = Image.Pixels.size() / 4; I < N; ++I, P += 4) {
    unsigned Cy = P[0], M = P[1], Ye = P[2], K = P[3];
    if (!Inverted)
      Cy = 255 - Cy, M = 255 - M, Ye = 255 - Ye, K = 255 - K;
    // Inverted values are 255 - ink: colour = (255 - ink) * (255 - black) / 255.
    P[0] = static_cast<uint8_t>((Ye * K + 127) / 255);
    P[1] = static_cast<uint8_t>((M * K + 127) / 255);
    P[2] = static_cast<uint8_t>((Cy * K + 127) / 255);
    P[3] = 255;
  }
}

} // namespace

TDecodedImage ReadJpegMemory(const uint8_t* Data, size_t Size) {
  if (!Data || Size < 4 || Data[0] != 0xFF || Data[1] != 0xD8)
    throw Exception(Tr("Not a JPEG picture"));
  TJpegHandle Handle;
  TJpegContext& C = Handle.Context();
  if (!ReadHeader(&C, Data, Size))
    RaiseJpegError(C);
  const JDIMENSION W = C.Info.image_width, H = C.Info.image_height;
  if (W == 0 || H == 0 || W > JDIMENSION(MaxDecodedSide) || H > JDIMENSION(MaxDecodedSide) ||
      int64_t(W) * H > MaxDecodedPixels)
    throw Exception(Fill(Tr("JPEG picture too large: %1 x %2"), {std::to_string(W), std::to_string(H)}));
  if (!StartDecompress(&C))
    RaiseJpegError(C);
  if (C.Info.output_width != W || C.Info.output_height != H || C.Info.output_components != 4)
    throw Exception(Tr("Unsupported JPEG pixel layout"));
  TDecodedImage Image;
  Image.Width = static_cast<int32_t>(W);
  Image.Height = static_cast<int32_t>(H);
  Image.Pixels.resize(size_t(W) * H * 4);
  std::vector<JSAMPROW> Rows(H);
  for (JDIMENSION Y = 0; Y < H; ++Y)
    Rows[Y] = Image.Row(static_cast<int32_t>(Y));
  if (!ReadLines(&C, Rows.data()))
    RaiseJpegError(C);
  if (C.Info.out_color_space == JCS_CMYK)
    CmykToBgra(Image, C.Info.saw_Adobe_marker);
  return Image;
}

TDecodedImage ReadJpeg(const std::string& FileName) {
  const std::vector<uint8_t> Bytes = ReadFileBytes(FileName);
  try {
    return ReadJpegMemory(Bytes.data(), Bytes.size());
  } catch (const EInOutError&) {
    throw;
  } catch (const Exception& E) {
    throw Exception(std::string(E.what()) + " (\"" + FileName + "\")");
  }
}

} // namespace kreslio
