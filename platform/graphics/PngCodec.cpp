/*
 * Decodes PNG data into 8-bit BGRA pictures and encodes BGRA pictures or 24-bit bitmaps as PNG,
 * all through libpng with in-memory read and write callbacks. Each read or write builds one
 * TPngHandle, whose TPngContext carries the input cursor, output vector, error text and header
 * results to the callbacks. A libpng error saves its message and longjmps back to the setjmp in
 * ReadHeader, ReadRows or WriteRows, which return false, and the caller then throws Exception with
 * that text. Reading pre-scans chunk lengths, reads the header with its transforms, checks sizes,
 * then decodes rows straight into the picture's buffer.
 */
#include "platform/graphics/PngCodec.h"

#include <csetjmp>
#include <cstring>
#include <new>

#include <png.h>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FileBytes.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// State shared with libpng's callbacks. Plain data only: libpng leaves
// through longjmp, which must not skip a C++ destructor.
struct TPngContext {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  const uint8_t* Data = nullptr; // reading
  size_t Size = 0;
  size_t Pos = 0;
  std::vector<uint8_t>* Out = nullptr; // writing
  char Error[256] = {};
  // Filled by ReadHeader.
  png_uint_32 Width = 0, Height = 0;
  int ColorType = 0;
  bool HadTransparency = false;
  png_size_t RowBytes = 0;
};

void OnError(png_structp Png, png_const_charp Message) {
  auto* C = static_cast<TPngContext*>(png_get_error_ptr(Png));
  // The message must be copied before the longjmp, because RaisePngError reads it only after
  // control is back in the caller; snprintf truncates it to 255 characters.
  std::snprintf(C->Error, sizeof C->Error, "%s", Message ? Message : "unknown error");
  png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp Png, png_bytep Dest, png_size_t Length) {
  auto* C = static_cast<TPngContext*>(png_get_io_ptr(Png));
  // Pos never exceeds Size, so the subtraction cannot wrap; a request past the remaining bytes
  // becomes a libpng error instead of an over-read.
  if (Length > C->Size - C->Pos)
    png_error(Png, "unexpected end of data");
  std::memcpy(Dest, C->Data + C->Pos, Length);
  C->Pos += Length;
}

void OnWrite(png_structp Png, png_bytep Source, png_size_t Length) {
  auto* C = static_cast<TPngContext*>(png_get_io_ptr(Png));
  bool Ok = true;
  try {
    C->Out->insert(C->Out->end(), Source, Source + Length);
  } catch (...) {
    Ok = false; // no exception may cross libpng's C frames
  }
  // png_error is called outside the catch block so that its longjmp does not leave a live
  // exception handler.
  if (!Ok)
    png_error(Png, "out of memory");
}

void OnFlush(png_structp) {}

// Reads the header and sets up the transformations to 8-bit BGRA. The setjmp
// frame stays in this function, which has no locals with destructors.
bool ReadHeader(TPngContext* C) {
  // A nonzero return means OnError has jumped back here, with its text already in C->Error.
  if (setjmp(png_jmpbuf(C->Png)))
    return false;
  // libpng itself then refuses wider or taller pictures before allocating rows.
  png_set_user_limits(C->Png, MaxDecodedSide, MaxDecodedSide);
  // A single chunk allocation is capped at 8 MiB, and at most 256 ancillary chunks are cached.
  png_set_chunk_malloc_max(C->Png, 8u << 20);
  png_set_chunk_cache_max(C->Png, 256);
  png_set_read_fn(C->Png, C, OnRead);
  png_read_info(C->Png, C->Info);
  C->Width = png_get_image_width(C->Png, C->Info);
  C->Height = png_get_image_height(C->Png, C->Info);
  C->ColorType = png_get_color_type(C->Png, C->Info);
  const int Depth = png_get_bit_depth(C->Png, C->Info);
  // Together these transforms make every colour type 4 bytes a pixel: 8-bit grey without tRNS
  // becomes RGB plus a 0xFF filler, and a palette with tRNS becomes RGB plus alpha.
  if (Depth == 16)
    png_set_strip_16(C->Png);
  if (C->ColorType == PNG_COLOR_TYPE_PALETTE)
    png_set_palette_to_rgb(C->Png);
  if (C->ColorType == PNG_COLOR_TYPE_GRAY && Depth < 8)
    png_set_expand_gray_1_2_4_to_8(C->Png);
  if (png_get_valid(C->Png, C->Info, PNG_INFO_tRNS)) {
    png_set_tRNS_to_alpha(C->Png);
    C->HadTransparency = true;
  }
  if (C->ColorType == PNG_COLOR_TYPE_GRAY || C->ColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(C->Png);
  png_set_bgr(C->Png);
  // The filler is added only when neither an alpha channel nor tRNS supplies a fourth byte.
  if (!(C->ColorType & PNG_COLOR_MASK_ALPHA) && !C->HadTransparency)
    png_set_filler(C->Png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(C->Png);
  // Applies the transforms so that rowbytes below describes the output layout, not the file's.
  png_read_update_info(C->Png, C->Info);
  C->RowBytes = png_get_rowbytes(C->Png, C->Info);
  return true;
}

bool ReadRows(TPngContext* C, png_bytepp Rows) {
  if (setjmp(png_jmpbuf(C->Png)))
    return false;
  // Any error here leaves a partly filled buffer, which the caller discards by throwing.
  png_read_image(C->Png, Rows);
  png_read_end(C->Png, nullptr);
  return true;
}

bool WriteRows(TPngContext* C, png_bytepp Rows, png_uint_32 Width, png_uint_32 Height, int ColorType,
               TPngEffort Effort) {
  if (setjmp(png_jmpbuf(C->Png)))
    return false;
  png_set_write_fn(C->Png, C, OnWrite, OnFlush);
  // Fast fixes the filter to "up" at deflate level 1; otherwise libpng's default filter choice and
  // compression level stand.
  if (Effort == TPngEffort::Fast) {
    png_set_filter(C->Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(C->Png, 1);
  }
  png_set_IHDR(C->Png, C->Info, Width, Height, 8, ColorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(C->Png, C->Info);
  // Tells libpng the supplied rows hold blue before red.
  png_set_bgr(C->Png);
  png_write_image(C->Png, Rows);
  png_write_end(C->Png, nullptr);
  return true;
}

// Owns the libpng structures of one read or write.
class TPngHandle {
public:
  explicit TPngHandle(bool Write) : FWrite(Write) {
    // The context's address goes to libpng as the error pointer, so the handle is neither copyable
    // nor movable.
    FContext.Png = Write ? png_create_write_struct(PNG_LIBPNG_VER_STRING, &FContext, OnError, OnWarning)
                         : png_create_read_struct(PNG_LIBPNG_VER_STRING, &FContext, OnError, OnWarning);
    if (FContext.Png)
      FContext.Info = png_create_info_struct(FContext.Png);
    if (!FContext.Png || !FContext.Info) {
      // A throwing constructor skips the destructor, so whatever was created is freed here first.
      Destroy();
      throw std::bad_alloc();
    }
  }
  ~TPngHandle() { Destroy(); }
  TPngHandle(const TPngHandle&) = delete;
  TPngHandle& operator=(const TPngHandle&) = delete;
  TPngContext& Context() { return FContext; }

private:
  void Destroy() {
    if (FWrite)
      png_destroy_write_struct(&FContext.Png, &FContext.Info);
    else
      png_destroy_read_struct(&FContext.Png, &FContext.Info, nullptr);
  }
  bool FWrite;
  TPngContext FContext;
};

// Pattern: a catalog text with %1 for libpng's own words.
[[noreturn]] void RaisePngError(const std::string& Pattern, const TPngContext& C) {
  // Fill puts libpng's saved message in place of %1.
  throw Exception(Fill(Pattern, {C.Error}));
}

// A (partly) transparent pixel of a picture without an alpha channel of its
// own, blended over white: C' = (C * A + 255 * (255 - A)) / 255, rounded.
void BlendOverWhite(TDecodedImage& Image) {
  // For example A = 0 gives (0 + 65025 + 127) / 255 = 255, pure white, whatever the colour was.
  uint8_t* P = Image.Pixels.data();
  for (size_t I = 0, N = Image.Pixels.size() / 4; I < N; ++I, P += 4) {
    const unsigned A = P[3];
    if (A == 255)
      continue;
    for (int K = 0; K < 3; ++K)
      P[K] = static_cast<uint8_t>((P[K] * A + 255 * (255 - A) + 127) / 255);
    P[3] = 255;
  }
}

std::vector<uint8_t> EncodeRows(std::vector<png_bytep>& Rows, int32_t Width, int32_t Height, int ColorType,
                                TPngEffort Effort = TPngEffort::Smallest) {
  // Rejected before the casts to png_uint_32, where a negative side would wrap.
  if (Width <= 0 || Height <= 0)
    throw Exception("Cannot write an empty picture as PNG");
  std::vector<uint8_t> Out;
  TPngHandle Handle(true);
  TPngContext& C = Handle.Context();
  C.Out = &Out;
  if (!WriteRows(&C, Rows.data(), static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height),
                 ColorType, Effort))
    RaisePngError(Tr("Cannot write the PNG picture: %1"), C);
  return Out;
}

// libpng only warns about an ancillary chunk over its size limit and then
// allocates and clears it all the same (up to 2 GB). Held in memory, a chunk
// cannot be longer than the bytes that follow it, so such a claim is refused
// here first.
void CheckChunkLengths(const uint8_t* Data, size_t Size) {
  // Starts past the 8-byte signature the caller has already checked; fewer than 8 bytes left ends
  // the scan and leaves the rest to OnRead.
  size_t At = 8;
  while (Size - At >= 8) { // length and type: libpng allocates once it has read them
    const uint32_t Length = (uint32_t(Data[At]) << 24) | (uint32_t(Data[At + 1]) << 16) |
                            (uint32_t(Data[At + 2]) << 8) | Data[At + 3];
    // Length counts data only; 12 adds the length, type and CRC fields. With Size 100, At 8 and
    // Length 70, At becomes 90, and the next chunk fails here since only 10 bytes remain.
    if (Size - At < 12 || Length > Size - At - 12)
      throw Exception(Tr("Bad PNG picture: a chunk runs past the end of the data"));
    // Bytes after IEND are not checked.
    if (std::memcmp(Data + At + 4, "IEND", 4) == 0)
      return;
    At += size_t(12) + Length;
  }
}

} // namespace

TDecodedImage ReadPngMemory(const uint8_t* Data, size_t Size) {
  // Size of at least 8 guards png_sig_cmp, which reads 8 bytes.
  if (!Data || Size < 8 || png_sig_cmp(Data, 0, 8) != 0)
    throw Exception(Tr("Not a PNG picture"));
  CheckChunkLengths(Data, Size);
  TPngHandle Handle(false);
  TPngContext& C = Handle.Context();
  C.Data = Data;
  C.Size = Size;
  if (!ReadHeader(&C))
    RaisePngError(Tr("Bad PNG picture: %1"), C);
  if (C.Width == 0 || C.Height == 0 || C.Width > MaxDecodedSide || C.Height > MaxDecodedSide ||
      int64_t(C.Width) * C.Height > MaxDecodedPixels)
    throw Exception(
        Fill(Tr("PNG picture too large: %1 x %2"), {std::to_string(C.Width), std::to_string(C.Height)}));
  // Guards the resize below, which assumes exactly 4 bytes a pixel.
  if (C.RowBytes != size_t(C.Width) * 4)
    throw Exception(Tr("Unsupported PNG pixel layout"));
  TDecodedImage Image;
  Image.Width = static_cast<int32_t>(C.Width);
  Image.Height = static_cast<int32_t>(C.Height);
  // Only colour types with their own alpha channel report alpha; tRNS-derived alpha is flattened
  // below.
  Image.HasAlpha = (C.ColorType & PNG_COLOR_MASK_ALPHA) != 0;
  Image.Pixels.resize(size_t(C.Width) * C.Height * 4);
  std::vector<png_bytep> Rows(C.Height);
  // The row pointers address Image's own buffer, so libpng decodes in place.
  for (png_uint_32 Y = 0; Y < C.Height; ++Y)
    Rows[Y] = Image.Row(static_cast<int32_t>(Y));
  if (!ReadRows(&C, Rows.data()))
    RaisePngError(Tr("Bad PNG picture: %1"), C);
  if (!Image.HasAlpha && C.HadTransparency)
    BlendOverWhite(Image);
  return Image;
}

TDecodedImage ReadPng(const std::string& FileName) {
  const std::vector<uint8_t> Bytes = ReadFileBytes(FileName);
  try {
    return ReadPngMemory(Bytes.data(), Bytes.size());
  } catch (const EInOutError&) {
    throw;
  } catch (const Exception& E) {
    throw Exception(std::string(E.what()) + " (\"" + FileName + "\")");
  }
}

std::vector<uint8_t> WritePngMemory(const TDecodedImage& Image) {
  // Negative sides count as 0, so such a picture passes only with no pixels and is then refused by
  // EncodeRows.
  if (Image.Pixels.size() != size_t(std::max(Image.Width, 0)) * size_t(std::max(Image.Height, 0)) * 4)
    throw Exception("Picture pixels do not match its size");
  std::vector<png_bytep> Rows(static_cast<size_t>(std::max(Image.Height, 0)));
  for (int32_t Y = 0; Y < Image.Height; ++Y)
    Rows[static_cast<size_t>(Y)] =
        const_cast<png_bytep>(Image.Row(Y)); // libpng copies rows before transforming
  return EncodeRows(Rows, Image.Width, Image.Height, PNG_COLOR_TYPE_RGB_ALPHA);
}

std::vector<uint8_t> WritePngMemory(const TBitmap& Bitmap, TPngEffort Effort) {
  std::vector<png_bytep> Rows(static_cast<size_t>(Bitmap.Height()));
  for (int32_t Y = 0; Y < Bitmap.Height(); ++Y)
    Rows[static_cast<size_t>(Y)] = const_cast<png_bytep>(Bitmap.ScanLine(Y));
  // Colour type 2 takes 3 bytes a pixel, matching the bitmap's scan lines; WriteRows swaps their
  // blue-first order.
  return EncodeRows(Rows, Bitmap.Width(), Bitmap.Height(), PNG_COLOR_TYPE_RGB, Effort);
}

void WritePng(const std::string& FileName, const TDecodedImage& Image) {
  WriteFileBytes(FileName, WritePngMemory(Image));
}

void WritePng(const std::string& FileName, const TBitmap& Bitmap) {
  WriteFileBytes(FileName, WritePngMemory(Bitmap));
}

} // namespace kreslio
