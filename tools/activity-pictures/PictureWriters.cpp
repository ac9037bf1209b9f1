/*
 * Saves a cairo ARGB32 image surface to a file whose extension picks the encoder. PNG goes
 * straight through cairo with alpha kept. JPEG and BMP first pass through RgbRows, which turns the
 * surface into packed top-down RGB bytes and drops alpha. BMP assembles the whole file in memory,
 * header plus bottom-up padded rows, before one write. JPEG streams rows through libjpeg, whose
 * fatal errors jump back into WriteJpeg and become exceptions. Every failure surfaces as
 * std::runtime_error.
 */
#include "tools/activity-pictures/PictureWriters.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace kreslio::activitypictures {

namespace {

struct TFileCloser {
  // unique_ptr calls this only for a non-null pointer; fclose's result is discarded here, so each
  // writer flushes and checks before the file is closed.
  void operator()(std::FILE* F) const { std::fclose(F); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

TFile Create(const std::string& Path) {
  // Mode "wb" truncates an existing file, so a rerun replaces the previous picture.
  TFile F(std::fopen(Path.c_str(), "wb"));
  if (!F)
    throw std::runtime_error("cannot create " + Path);
  return F;
}

// Opaque RGB rows, top row first, from the ARGB32 surface (drawn opaque).
std::vector<uint8_t> RgbRows(cairo_surface_t* Surface, int& Width, int& Height) {
  // Pending drawing must reach the pixel memory before get_data is read.
  cairo_surface_flush(Surface);
  Width = cairo_image_surface_get_width(Surface);
  Height = cairo_image_surface_get_height(Surface);
  // Stride can exceed Width * 4 because of row padding, so each row starts at Y * Stride rather
  // than Y * Width * 4.
  const int Stride = cairo_image_surface_get_stride(Surface);
  const uint8_t* Data = cairo_image_surface_get_data(Surface);
  // The size is computed in size_t so a large Width * Height * 3 does not overflow int.
  std::vector<uint8_t> Rgb(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 3);
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      uint32_t P;
      // Each ARGB32 pixel is a native-endian 32-bit word with alpha in the top byte, so shifting
      // the loaded word gives red, green and blue on any byte order; memcpy avoids an unaligned
      // read. Colours are premultiplied, so the surface must be drawn opaque or partly clear
      // pixels come out darker.
      std::memcpy(
          &P, Data + static_cast<size_t>(Y) * static_cast<size_t>(Stride) + static_cast<size_t>(X) * 4, 4);
      uint8_t* Out = &Rgb[(static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)) * 3];
      Out[0] = static_cast<uint8_t>(P >> 16);
      Out[1] = static_cast<uint8_t>(P >> 8);
      Out[2] = static_cast<uint8_t>(P);
    }
  }
  return Rgb;
}

// BMP fields are little-endian, low byte first.
void Put16(std::vector<uint8_t>& B, uint32_t V) {
  B.push_back(static_cast<uint8_t>(V));
  B.push_back(static_cast<uint8_t>(V >> 8));
}
void Put32(std::vector<uint8_t>& B, uint32_t V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}

void WriteBmp(cairo_surface_t* Surface, const std::string& Path) {
  int W = 0, H = 0;
  const std::vector<uint8_t> Rgb = RgbRows(Surface, W, H);
  // Rows are padded to a multiple of 4 bytes, e.g. W = 5 gives 15 bytes, and (15 + 3) / 4 * 4 =
  // 16.
  const uint32_t Row = (static_cast<uint32_t>(W) * 3 + 3) / 4 * 4;
  const uint32_t DataSize = Row * static_cast<uint32_t>(H);
  std::vector<uint8_t> B;
  B.push_back('B');
  B.push_back('M');
  // The file size is the 14-byte file header plus the 40-byte info header plus the pixel data.
  Put32(B, 54 + DataSize);
  Put32(B, 0);
  // Pixel data starts right after both headers.
  Put32(B, 54);
  Put32(B, 40); // BITMAPINFOHEADER
  Put32(B, static_cast<uint32_t>(W));
  Put32(B, static_cast<uint32_t>(H)); // bottom-up
  // One plane and 24 bits per pixel, with no palette.
  Put16(B, 1);
  Put16(B, 24);
  Put32(B, 0); // no compression
  Put32(B, DataSize);
  Put32(B, 2835); // 72 dpi
  Put32(B, 2835);
  Put32(B, 0);
  Put32(B, 0);
  // A positive height means bottom-up storage, so the last RGB row is written first.
  for (int Y = H - 1; Y >= 0; --Y) {
    for (int X = 0; X < W; ++X) {
      const uint8_t* P = &Rgb[(static_cast<size_t>(Y) * static_cast<size_t>(W) + static_cast<size_t>(X)) * 3];
      // BMP stores each pixel as blue, green, red.
      B.push_back(P[2]);
      B.push_back(P[1]);
      B.push_back(P[0]);
    }
    // Zero bytes fill each row from W * 3 up to the padded Row length.
    for (uint32_t Pad = static_cast<uint32_t>(W) * 3; Pad < Row; ++Pad)
      B.push_back(0);
  }
  TFile F = Create(Path);
  // The buffered write is flushed here because TFileCloser ignores fclose's result, so a late
  // write error would otherwise go unseen.
  if (std::fwrite(B.data(), 1, B.size(), F.get()) != B.size() || std::fflush(F.get()) != 0)
    throw std::runtime_error("cannot write " + Path);
}

// Manager is the first member, so the jpeg_error_mgr pointer libjpeg hands back can be cast to
// TJpegError in JpegFail.
struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

// libjpeg requires error_exit not to return, so this jumps back to the setjmp in WriteJpeg.
void JpegFail(j_common_ptr Info) { std::longjmp(reinterpret_cast<TJpegError*>(Info->err)->Jump, 1); }

// Owns the compressor so that it is destroyed on every exit path.
struct TCompressor {
  jpeg_compress_struct Info{};
  // The destructor also runs when the setjmp branch throws, tearing down libjpeg's state.
  ~TCompressor() { jpeg_destroy_compress(&Info); }
};

void WriteJpeg(cairo_surface_t* Surface, const std::string& Path) {
  int W = 0, H = 0;
  const std::vector<uint8_t> Rgb = RgbRows(Surface, W, H);
  // F is declared before C, so the compressor is destroyed before the file is closed.
  TFile F = Create(Path);
  TCompressor C;
  TJpegError Error;
  // The error manager is installed before jpeg_create_compress, so failures during creation are
  // caught too.
  C.Info.err = jpeg_std_error(&Error.Manager);
  Error.Manager.error_exit = JpegFail;
  // setjmp returns 0 on the first pass; a nonzero return means JpegFail jumped here from inside
  // libjpeg, and the throw then unwinds C and F.
  if (setjmp(Error.Jump))
    throw std::runtime_error("cannot write " + Path);
  jpeg_create_compress(&C.Info);
  jpeg_stdio_dest(&C.Info, F.get());
  C.Info.image_width = static_cast<JDIMENSION>(W);
  C.Info.image_height = static_cast<JDIMENSION>(H);
  C.Info.input_components = 3;
  C.Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&C.Info);
  // Quality 88 on libjpeg's 0 to 100 scale; TRUE limits the tables to baseline values.
  jpeg_set_quality(&C.Info, 88, TRUE);
  jpeg_start_compress(&C.Info, TRUE);
  // next_scanline advances by the rows written, so rows go in one at a time from the top.
  while (C.Info.next_scanline < C.Info.image_height) {
    // JSAMPROW is a non-const pointer type, hence the const_cast on the read-only buffer.
    JSAMPROW Row =
        const_cast<JSAMPROW>(&Rgb[static_cast<size_t>(C.Info.next_scanline) * static_cast<size_t>(W) * 3]);
    jpeg_write_scanlines(&C.Info, &Row, 1);
  }
  // Finishing pushes libjpeg's remaining output into the FILE; the fflush then pushes stdio's
  // buffer to disk.
  jpeg_finish_compress(&C.Info);
  if (std::fflush(F.get()) != 0)
    throw std::runtime_error("cannot write " + Path);
}

std::string LowerExtension(const std::string& Path) {
  // rfind takes the last dot, so "a.b.JPG" yields ".JPG", lowered to ".jpg"; a path without a dot
  // gives an empty string, which matches no format.
  const size_t Dot = Path.rfind('.');
  std::string E = Dot == std::string::npos ? std::string() : Path.substr(Dot);
  // Only ASCII A to Z are lowered, independent of locale.
  for (char& Ch : E)
    if (Ch >= 'A' && Ch <= 'Z')
      Ch = static_cast<char>(Ch - 'A' + 'a');
  return E;
}

} // namespace

void WritePicture(cairo_surface_t* Surface, const std::string& Path) {
  const std::string E = LowerExtension(Path);
  if (E == ".png") {
    if (cairo_surface_write_to_png(Surface, Path.c_str()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write " + Path);
  } else if (E == ".jpg") {
    WriteJpeg(Surface, Path);
  } else if (E == ".bmp") {
    WriteBmp(Surface, Path);
  } else {
    // An unknown extension is rejected before any file is created.
    throw std::runtime_error("unknown picture type: " + Path);
  }
}

} // namespace kreslio::activitypictures
