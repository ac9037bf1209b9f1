// BMP files and DIBs of TPixels.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "raster/BmpDecoder.h"
#include "raster/BmpStream.h"
#include "raster/Pixels.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

constexpr uint16_t BitmapSignature = 0x4D42; // "BM"
constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;

// The core header has 16-bit sizes and no compression field, so compression is taken as BI_RGB.
TBitmapInfoHeader ReadCoreHeader(TBmpReader& Reader) {
  TBitmapInfoHeader Header;
  Header.biWidth = Reader.ReadU16();
  Header.biHeight = Reader.ReadU16();
  Header.biPlanes = Reader.ReadU16();
  Header.biBitCount = Reader.ReadU16();
  Header.biCompression = BI_RGB;
  return Header;
}

// The 36 bytes after the size field.
TBitmapInfoHeader ReadInfoHeader(TBmpReader& Reader) {
  TBitmapInfoHeader Header;
  Header.biWidth = static_cast<int32_t>(Reader.ReadU32());
  Header.biHeight = static_cast<int32_t>(Reader.ReadU32());
  Header.biPlanes = Reader.ReadU16();
  Header.biBitCount = Reader.ReadU16();
  Header.biCompression = Reader.ReadU32();
  Header.biSizeImage = Reader.ReadU32();
  Header.biXPelsPerMeter = static_cast<int32_t>(Reader.ReadU32());
  Header.biYPelsPerMeter = static_cast<int32_t>(Reader.ReadU32());
  Header.biClrUsed = Reader.ReadU32();
  Header.biClrImportant = Reader.ReadU32();
  return Header;
}

void ReadColors(TBmpReader& Reader, TDib& Dib, uint32_t Count, uint32_t EntrySize) {
  for (uint32_t I = 0; I < Count; ++I) {
    // Zeroed so a 3-byte core entry leaves the fourth byte 0; the entry's B, G, R bytes are packed
    // as R << 16 | G << 8 | B and the fourth is not kept.
    uint8_t Entry[4] = {};
    Reader.Read(Entry, EntrySize);
    Dib.Colors[I] = (Entry[2] << 16) | (Entry[1] << 8) | Entry[0];
  }
}

// Header, colour table or masks; the size field decides the header kind.
TDib ReadDibHeader(TBmpReader& Reader) {
  TDib Dib;
  const uint32_t Size = Reader.ReadU32();
  // A size of 12 means a core header and 40 an info header; any other size raises the bitmap
  // error.
  if (Size == CoreHeaderSize) {
    Dib.Header = ReadCoreHeader(Reader);
    if (Dib.Header.biBitCount <= 8)
      ReadColors(Reader, Dib, 1u << Dib.Header.biBitCount, 3);
    return Dib;
  }
  if (Size != InfoHeaderSize)
    RaiseBitmapError();
  Dib.Header = ReadInfoHeader(Reader);
  if (Dib.Header.biBitCount <= 8) {
    // biClrUsed 0 means the full palette of 2^bits entries; at most 256 entries are read.
    const uint32_t Count = Dib.Header.biClrUsed == 0 ? 1u << Dib.Header.biBitCount : Dib.Header.biClrUsed;
    ReadColors(Reader, Dib, std::min<uint32_t>(Count, 256), 4);
  } else if (Dib.Header.biCompression == BI_BITFIELDS) {
    // The bit-field masks follow the 40-byte header.
    for (uint32_t& Mask : Dib.Masks)
      Mask = Reader.ReadU32();
  }
  return Dib;
}

// True when the pixel bytes match TPixels' memory exactly: 32 bits, one plane, bottom-up
// (non-negative height), sides within MaxSide, and either no compression or masks placing red,
// green and blue where BI_RGB does. Such data is read straight into the buffer.
bool IsDirect(const TDib& Dib) {
  const TBitmapInfoHeader& H = Dib.Header;
  if (H.biWidth < 0 || H.biWidth > TPixels::MaxSide || H.biHeight < 0 || H.biHeight > TPixels::MaxSide)
    return false;
  if (H.biPlanes != 1 || H.biBitCount != 32)
    return false;
  if (H.biCompression == BI_RGB)
    return true;
  return H.biCompression == BI_BITFIELDS && Dib.Masks[0] == 0x00FF0000 && Dib.Masks[1] == 0x0000FF00 &&
         Dib.Masks[2] == 0x000000FF;
}

// Inverts alpha for a scope, so the image is straight again on every path.
class TAlphaInverter {
public:
  // Inverted on construction and again on destruction, so an exception in between still restores
  // straight alpha.
  explicit TAlphaInverter(TPixels& Pixels) : FPixels(Pixels) { FPixels.InvertAlpha(); }
  ~TAlphaInverter() { FPixels.InvertAlpha(); }
  TAlphaInverter(const TAlphaInverter&) = delete;
  TAlphaInverter& operator=(const TAlphaInverter&) = delete;

private:
  TPixels& FPixels;
};

} // namespace

void TPixels::ReadData(std::istream& Stream) {
  TBmpReader Reader(Stream);
  TDib Dib = ReadDibHeader(Reader);
  if (IsDirect(Dib)) {
    // Check the length first, so a short stream leaves the image as it was.
    Reader.Require(4 * static_cast<int64_t>(Dib.Header.biWidth) * Dib.Header.biHeight);
    SetSize(Dib.Header.biWidth, Dib.Header.biHeight);
    Reader.Read(FBits, static_cast<size_t>(FBitsSize));
    // The file's fourth byte holds 255 - alpha, and this turns it back into alpha.
    InvertAlpha();
    return;
  }
  // Other layouts are checked, read in full before resizing, and decoded into the image; a
  // negative (top-down) height gives its absolute value as the height.
  CheckDibHeader(Dib.Header);
  Dib.Data = Reader.ReadBlock(DibDataSize(Dib.Header));
  SetSize(Dib.Header.biWidth, std::abs(Dib.Header.biHeight));
  DecodeDib(Dib, *this);
}

void TPixels::WriteData(std::ostream& Stream) {
  TBmpWriter Writer(Stream);
  const TBitmapInfoHeader& H = FHeader;
  // Writes FHeader as AllocBits left it, so its size fields match the buffer.
  Writer.WriteU32(H.biSize);
  Writer.WriteU32(static_cast<uint32_t>(H.biWidth));
  Writer.WriteU32(static_cast<uint32_t>(H.biHeight));
  Writer.WriteU16(H.biPlanes);
  Writer.WriteU16(H.biBitCount);
  Writer.WriteU32(H.biCompression);
  Writer.WriteU32(H.biSizeImage);
  Writer.WriteU32(static_cast<uint32_t>(H.biXPelsPerMeter));
  Writer.WriteU32(static_cast<uint32_t>(H.biYPelsPerMeter));
  Writer.WriteU32(H.biClrUsed);
  Writer.WriteU32(H.biClrImportant);
  TAlphaInverter Inverted(*this);
  // Memory already holds the rows bottom-up, the DIB order, so the buffer is written in one piece.
  Writer.Write(FBits, static_cast<size_t>(FBitsSize));
}

void TPixels::LoadFromStream(std::istream& Stream) {
  TBmpReader Reader(Stream);
  const uint16_t Type = Reader.ReadU16();
  // The offset field is read but not used: the DIB is taken to start right after these 14 bytes.
  Reader.ReadU32(); // bfSize
  Reader.ReadU16(); // bfReserved1
  Reader.ReadU16(); // bfReserved2
  Reader.ReadU32(); // bfOffBits
  // The signature is checked only after the whole file header is read.
  if (Type != BitmapSignature)
    RaiseBitmapError();
  ReadData(Stream);
}

void TPixels::SaveToStream(std::ostream& Stream) {
  TBmpWriter Writer(Stream);
  Writer.WriteU16(BitmapSignature);
  // The file size is the pixel bytes plus the 14- and 40-byte headers: a 2 x 2 image gives 16 + 54
  // = 70, with the pixels at offset 54.
  Writer.WriteU32(static_cast<uint32_t>(FBitsSize) + FileHeaderSize + InfoHeaderSize);
  Writer.WriteU16(0);
  Writer.WriteU16(0);
  Writer.WriteU32(FileHeaderSize + InfoHeaderSize);
  WriteData(Stream);
}

void TPixels::LoadFromFile(const std::string& FileName) {
  // Binary mode, so no byte is translated; a file that cannot be opened raises EInOutError naming
  // it.
  std::ifstream Stream(FileName, std::ios::binary);
  if (!Stream)
    throw EInOutError(Fill(Tr("Cannot open file \"%1\"."), {FileName}));
  LoadFromStream(Stream);
}

// Written beside the target and renamed over it, so a failed write keeps the old file.
void TPixels::SaveToFile(const std::string& FileName) {
  std::ostringstream Stream;
  // The whole file is built in memory, so an error while encoding throws before the target is
  // opened.
  SaveToStream(Stream);
  const std::string Bytes = std::move(Stream).str();
  TReplacingFile File(FileName);
  File.Write(Bytes.data(), Bytes.size());
  File.Commit();
}

} // namespace kreslio
