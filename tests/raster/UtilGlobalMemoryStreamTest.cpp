#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "raster/GlobalMemoryStream.h"
#include "util/Capacity.h"
#include "util/Errors.h"

namespace kreslio {
namespace {

TEST(UtilGlobalMemoryStream, GrowsTo4096ThenAlongTheCapacityRule) {
  TGlobalMemoryStream S;
  std::vector<int32_t> Capacities;
  for (int I = 0; I < 10000; ++I) {
    const uint8_t B = uint8_t(I * 7);
    ASSERT_EQ(S.Write(&B, 1), 1);
    if (Capacities.empty() || Capacities.back() != S.Capacity())
      Capacities.push_back(S.Capacity());
  }
  EXPECT_EQ(Capacities, (std::vector<int32_t>{4096, 6144, 8192, 12288}));
  EXPECT_EQ(S.Size(), 10000);
  // The bytes survived every move.
  S.Seek(0, soBeginning);
  std::vector<uint8_t> Back(10000);
  ASSERT_EQ(S.Read(Back.data(), 20000), 10000);
  for (int I = 0; I < 10000; ++I)
    ASSERT_EQ(Back[size_t(I)], uint8_t(I * 7));
  EXPECT_EQ(S.Read(Back.data(), 1), 0); // at the end
}

TEST(UtilGlobalMemoryStream, Seek) {
  TGlobalMemoryStream S;
  S.SetSize(100);
  EXPECT_EQ(S.Seek(0, soEnd), 100);
  EXPECT_EQ(S.Seek(10, soEnd), 90); // a positive offset counts back from the end
  EXPECT_EQ(S.Seek(-5, soCurrent), 85);
  EXPECT_EQ(S.Seek(-500, soCurrent), 0);
  EXPECT_EQ(S.Seek(40, soBeginning), 40);
  EXPECT_EQ(S.Seek(40, 7), 0); // unknown origin
  EXPECT_EQ(S.Seek(200, soBeginning), 200);
  S.SetSize(50); // the position is pulled back
  EXPECT_EQ(S.Position(), 50);
}

TEST(UtilGlobalMemoryStream, WritesThatCannotHappen) {
  TGlobalMemoryStream S;
  const uint8_t B[4] = {1, 2, 3, 4};
  EXPECT_EQ(S.Write(B, 0), 0);
  EXPECT_EQ(S.Write(B, -1), 0);
  S.Seek(INT32_MAX - 1, soBeginning);
  EXPECT_EQ(S.Write(B, 4), 0); // the end would not fit 32 bits
  EXPECT_EQ(S.Size(), 0);
  uint8_t Out[4];
  EXPECT_EQ(S.Read(Out, 4), 0);
  EXPECT_EQ(S.Read(Out, -4), 0);
}

TEST(UtilGlobalMemoryStream, CallerTakesTheBlockAndAttachesItElsewhere) {
  HGLOBAL Block;
  {
    TGlobalMemoryStream S;
    ASSERT_EQ(S.Write("hello", 5), 5);
    Block = S.Handle();
    S.Attach(nullptr); // handed out: the stream forgets it
    EXPECT_EQ(S.Handle(), nullptr);
    EXPECT_EQ(S.Size(), 0);
  }
  ASSERT_NE(Block, nullptr);
  {
    TGlobalMemoryStream S;
    S.Attach(Block);
    EXPECT_EQ(S.Size(), 4096);  // the block's own size
    EXPECT_EQ(S.Capacity(), 0); // not owned
    char Text[6] = {};
    ASSERT_EQ(S.Read(Text, 5), 5);
    EXPECT_STREQ(Text, "hello");
    // Writing past the attached block moves the data into an owned one and
    // leaves the attached block alone.
    S.Seek(0, soEnd);
    ASSERT_EQ(S.Write("!", 1), 1);
    EXPECT_NE(S.Handle(), Block);
    EXPECT_EQ(S.Capacity(), CapacityFor(4097));
  }
  EXPECT_EQ(GlobalSize(Block), 4096u);
  GlobalFree(Block); // still ours; ASan reports a double free or leak otherwise
}

TEST(UtilGlobalMemoryStream, OutOfMemoryKeepsTheOldBlock) {
  TGlobalMemoryStream S;
  ASSERT_EQ(S.Write("abc", 3), 3);
  SetGlobalAllocLimit(4096);
  std::vector<uint8_t> Big(5000, 1);
  try {
    S.Write(Big.data(), int32_t(Big.size()));
    ADD_FAILURE() << "no exception";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "Not enought memory");
  }
  SetGlobalAllocLimit(0);
  EXPECT_EQ(S.Size(), 3);
  EXPECT_EQ(S.Position(), 3);
  EXPECT_EQ(S.Capacity(), 4096);
  EXPECT_EQ(std::memcmp(S.Memory(), "abc", 3), 0);
}

TEST(UtilGlobalMemoryStream, SizeAndCapacity) {
  TGlobalMemoryStream S;
  S.SetSize(10);
  EXPECT_EQ(S.Capacity(), 10);
  EXPECT_THROW(S.SetSize(-1), ERangeError);
  S.SetCapacity(0); // releases everything
  EXPECT_EQ(S.Handle(), nullptr);
  EXPECT_EQ(S.Size(), 0);
  ASSERT_EQ(S.Write("xyz", 3), 3);
  S.SetCapacity(2); // keeps what fits
  EXPECT_EQ(S.Size(), 2);
  EXPECT_EQ(S.Position(), 2);
}

} // namespace
} // namespace kreslio
