// Storage allocation whose failure ends the decode with a message, and the blocks that
// decoders keep between images. The record of blocks is shared by all decoders (of any
// thread), so it is locked.
#include "jpeg/image_storage.h"

#include <mutex>
#include <vector>

#include "jpeg/jpeg_errors.h"
#include "runtime/aligned_memory.h"
#include "runtime/section_lock.h"

namespace {

// A kept block serves a request of at least half its size (less 64 KiB), so that a large
// block is not tied up by a small request.
constexpr uint64_t kSlack = 64 * 1024;

struct StorageBlock {
  void* block;
  uint32_t capacity;
  const ImageStorageUser* keeper;  // none while the block is in use
  bool stale;                      // kept from before the keeper's current image
};

struct StorageRecord {
  SectionLock lock;
  std::vector<StorageBlock> blocks;  // every block made here and not freed
};

// Made once and never destroyed, so that a decoder destroyed during the program's exit
// still finds it.
StorageRecord& record() {
  static StorageRecord* const shared = new StorageRecord;
  return *shared;
}

thread_local ImageStorageUser* currentUser = nullptr;

bool fits(const StorageBlock& candidate, uint32_t size) {
  return candidate.keeper == currentUser && candidate.capacity >= size &&
         candidate.capacity <= 2 * uint64_t{size} + kSlack;
}

// The smallest block of the current user that fits, or none.
StorageBlock* findKept(std::vector<StorageBlock>& blocks, uint32_t size) {
  if (currentUser == nullptr) return nullptr;
  StorageBlock* best = nullptr;
  for (StorageBlock& candidate : blocks) {
    if (fits(candidate, size) && (best == nullptr || candidate.capacity < best->capacity)) {
      best = &candidate;
    }
  }
  return best;
}

template <typename Condition>
void freeKept(std::vector<StorageBlock>& blocks, Condition condition) {
  std::erase_if(blocks, [&condition](const StorageBlock& entry) {
    const bool drop = entry.keeper != nullptr && condition(entry);
    if (drop) AlignedFree(entry.block);
    return drop;
  });
}

}  // namespace

// When the heap is exhausted, every kept block is given up before the request fails.
void* allocateImageStorage(uint32_t size) {
  StorageRecord& shared = record();
  const std::lock_guard<SectionLock> guard(shared.lock);
  if (StorageBlock* kept = findKept(shared.blocks, size)) {
    kept->keeper = nullptr;
    kept->stale = false;
    return kept->block;
  }
  // A request that no kept block serves frees them all first: blocks of an earlier image, or
  // of frames that later frame headers replaced, never add up with the new ones.
  freeKept(shared.blocks, [](const StorageBlock& entry) { return entry.keeper == currentUser; });
  void* block = AlignedAlloc(size, 16);
  if (block == nullptr) {
    freeKept(shared.blocks, [](const StorageBlock&) { return true; });
    block = AlignedAlloc(size, 16);
  }
  if (block == nullptr) throw JpegError("Out of Memory");
  shared.blocks.push_back({block, size, nullptr, false});
  return block;
}

void releaseImageStorage(void* block) {
  if (block == nullptr) return;
  StorageRecord& shared = record();
  const std::lock_guard<SectionLock> guard(shared.lock);
  for (auto entry = shared.blocks.begin(); entry != shared.blocks.end(); ++entry) {
    if (entry->block != block) continue;
    if (currentUser != nullptr) {
      entry->keeper = currentUser;
      entry->stale = false;
    } else {
      AlignedFree(block);
      shared.blocks.erase(entry);
    }
    return;
  }
  AlignedFree(block);
}

ImageStorageUser::~ImageStorageUser() {
  StorageRecord& shared = record();
  const std::lock_guard<SectionLock> guard(shared.lock);
  freeKept(shared.blocks, [this](const StorageBlock& entry) { return entry.keeper == this; });
}

ImageStorageScope::ImageStorageScope(ImageStorageUser& user) : previous(currentUser) {
  currentUser = &user;
  StorageRecord& shared = record();
  const std::lock_guard<SectionLock> guard(shared.lock);
  for (StorageBlock& entry : shared.blocks) {
    if (entry.keeper == &user) entry.stale = true;
  }
}

ImageStorageScope::~ImageStorageScope() {
  StorageRecord& shared = record();
  {
    const std::lock_guard<SectionLock> guard(shared.lock);
    const ImageStorageUser* user = currentUser;
    freeKept(shared.blocks,
             [user](const StorageBlock& entry) { return entry.keeper == user && entry.stale; });
  }
  currentUser = previous;
}
