/*
 * Checks how the borrowed flag decides who owns the bytes of a ByteBuffer. A buffer built from a
 * pointer is a view that Release leaves alone; the tests make an owning one by setting its public
 * fields by hand, then free it through Release or destruction.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "runtime/byte_buffer.h"

namespace {

TEST(ByteBuffer, ViewBorrowsTheBytes) {
  const uint8_t bytes[5] = {1, 2, 3, 4, 5};
  ByteBuffer buffer(bytes, sizeof bytes);
  // Equal addresses prove that the constructor made no copy.
  EXPECT_EQ(buffer.data, bytes);
  EXPECT_EQ(buffer.length, 5u);
  EXPECT_EQ(buffer.capacity, 5u);
  EXPECT_EQ(buffer.sizeLimit, 0xF00000u);
  EXPECT_TRUE(buffer.borrowed);
}

TEST(ByteBuffer, ViewOfNothingIsEmpty) {
  ByteBuffer buffer(nullptr, 0);
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.length, 0u);
  EXPECT_EQ(buffer.capacity, 0u);
  EXPECT_TRUE(buffer.borrowed);
}

TEST(ByteBuffer, ReleaseOfAViewChangesNothing) {
  uint8_t bytes[3] = {7, 8, 9};
  ByteBuffer buffer(bytes, sizeof bytes);
  buffer.Release();
  EXPECT_EQ(buffer.data, bytes);
  EXPECT_EQ(buffer.length, 3u);
  EXPECT_EQ(buffer.capacity, 3u);
  EXPECT_EQ(bytes[0], 7);
}

// A buffer that owns malloc'd bytes frees them once; the sanitizers see a leak or a double
// free otherwise.
TEST(ByteBuffer, ReleaseOfOwnedBytesFreesAndEmpties) {
  ByteBuffer buffer(nullptr, 0);
  auto* owned = static_cast<uint8_t*>(std::malloc(32));
  ASSERT_NE(owned, nullptr);
  std::memset(owned, 1, 32);
  buffer.data = owned;
  // Length and capacity differ here and are both nonzero, so each is seen to be reset.
  buffer.length = 20;
  buffer.capacity = 32;
  buffer.borrowed = false;
  buffer.Release();
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.length, 0u);
  EXPECT_EQ(buffer.capacity, 0u);
  // A second Release, and the destructor after it, meet a null pointer and must not free the block
  // again.
  buffer.Release();
}

TEST(ByteBuffer, DestructionFreesOwnedBytes) {
  auto* buffer = new ByteBuffer(nullptr, 0);
  buffer->data = static_cast<uint8_t*>(std::malloc(16));
  buffer->capacity = 16;
  buffer->borrowed = false;
  delete buffer;
}

}  // namespace
