/*
 * Encodes a bitmap as a PNG without the graphics library's writer. QuickPng turns each row from
 * the bitmap's blue, green, red order into RGB, filters it against the row above, and compresses
 * all rows in one deflate call. Chunk then wraps the result in IHDR, IDAT and IEND chunks.
 */
#include "cli/ReportPng.h"

#include <cstdint>
#include <vector>

#include <zlib.h> // linked through the graphics library's codecs

#include "platform/graphics/Bitmap.h"
#include "util/Errors.h"

namespace kreslio {

namespace {

// Big-endian, the order in which PNG stores lengths, sizes and CRCs.
void Put32(std::string& Out, uint32_t V) {
  Out += {static_cast<char>(V >> 24), static_cast<char>(V >> 16), static_cast<char>(V >> 8),
          static_cast<char>(V)};
}

// The length counts only Data, while the CRC covers the type and the data, which is why Start is
// taken after the length is written.
void Chunk(std::string& Out, const char* Type, const std::string& Data) {
  Put32(Out, static_cast<uint32_t>(Data.size()));
  const size_t Start = Out.size();
  Out.append(Type, 4);
  Out += Data;
  const auto* Bytes = reinterpret_cast<const Bytef*>(Out.data() + Start);
  Put32(Out, static_cast<uint32_t>(crc32(0, Bytes, static_cast<uInt>(Out.size() - Start))));
}

// Owns a deflate stream.
class TDeflater {
public:
  TDeflater() {
    // Level 1 is used for speed; 15 window bits give the zlib wrapper that a PNG IDAT needs.
    if (deflateInit2(&FStream, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw Exception("Cannot start compressing a PNG picture");
  }
  ~TDeflater() { deflateEnd(&FStream); }
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;

  std::string Compress(std::vector<uint8_t>& Raw) {
    // deflateBound leaves room for the whole output, so one Z_FINISH call must end the stream; any
    // other result throws.
    std::string Out(deflateBound(&FStream, static_cast<uLong>(Raw.size())), '\0');
    FStream.next_in = Raw.data();
    FStream.avail_in = static_cast<uInt>(Raw.size());
    FStream.next_out = reinterpret_cast<Bytef*>(Out.data());
    FStream.avail_out = static_cast<uInt>(Out.size());
    if (deflate(&FStream, Z_FINISH) != Z_STREAM_END)
      throw Exception("Cannot compress a PNG picture");
    Out.resize(FStream.total_out);
    return Out;
  }

private:
  z_stream FStream{};
};

} // namespace

std::string QuickPng(const TBitmap& Bitmap) {
  const int32_t W = Bitmap.Width(), H = Bitmap.Height();
  if (W <= 0 || H <= 0)
    throw Exception("Cannot write an empty picture as PNG");
  // Each row: filter 2 ("up": the difference from the row above), then RGB.
  const size_t Row = size_t(W) * 3 + 1;
  std::vector<uint8_t> Raw(Row * size_t(H));
  // Above starts at zero, so the first row's differences are its own bytes. Unsigned subtraction
  // wraps modulo 256, as the "up" filter expects.
  std::vector<uint8_t> Above(Row - 1, 0), Line(Row - 1);
  for (int32_t Y = 0; Y < H; ++Y) {
    const uint8_t* In = Bitmap.ScanLine(Y);
    for (size_t X = 0; X + 2 < Line.size(); X += 3) { // the bitmap holds blue, green, red
      Line[X] = In[X + 2];
      Line[X + 1] = In[X + 1];
      Line[X + 2] = In[X];
    }
    uint8_t* Out = &Raw[Row * size_t(Y)];
    Out[0] = 2;
    for (size_t I = 0; I < Line.size(); ++I)
      Out[1 + I] = static_cast<uint8_t>(Line[I] - Above[I]);
    Above.swap(Line);
  }
  std::string Png("\x89PNG\r\n\x1a\n", 8);
  std::string Header;
  Put32(Header, static_cast<uint32_t>(W));
  Put32(Header, static_cast<uint32_t>(H));
  Header += {8, 2, 0, 0, 0}; // 8 bits, RGB, deflate, adaptive filters, no interlace
  Chunk(Png, "IHDR", Header);
  TDeflater Deflater;
  Chunk(Png, "IDAT", Deflater.Compress(Raw));
  Chunk(Png, "IEND", {});
  return Png;
}

} // namespace kreslio
