#include "gradient/types.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Blocks below this many pixels (1 MB) come from the heap and go straight back to it; larger
// ones are mapped from the system and kept for reuse.
constexpr std::size_t kRecycledMinimum = std::size_t{1} << 18;

// A transparent huge page. Blocks of at least this size are aligned to it and asked to use huge
// pages: a fresh 100 MB image then costs about 50 page faults instead of 25000, which were
// nearly half of writing a 5000 x 5000 bar to a file.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

struct TBlock {
  TPixel* pixels = nullptr;
  std::size_t capacity = 0;
};

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

// The length of the mapping that holds `capacity` pixels.
std::size_t MappedBytes(std::size_t capacity) {
  const std::size_t bytes = capacity * sizeof(TPixel);
  return RoundUp(bytes, bytes >= kHugePage ? kHugePage : kPage);
}

// A fresh mapping, zeroed by the system; aligned to a huge page when it is that large, the
// unaligned head and tail of the larger mapping given back at once.
TPixel* MapPixels(std::size_t capacity) {
  const std::size_t bytes = MappedBytes(capacity);
  const std::size_t slack = bytes >= kHugePage ? kHugePage : 0;
  void* mapped =
      ::mmap(nullptr, bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<std::uint8_t*>(mapped);
  if (slack != 0) {
    const std::size_t head = RoundUp(reinterpret_cast<std::uintptr_t>(start), kHugePage) -
                             reinterpret_cast<std::uintptr_t>(start);
    if (head != 0) ::munmap(start, head);
    if (slack - head != 0) ::munmap(start + head + bytes, slack - head);
    start += head;
    ::madvise(start, bytes, MADV_HUGEPAGE);  // a hint: without it the pages are small
  }
  return reinterpret_cast<TPixel*>(start);
}

void ReleaseBlock(TBlock block) {
  if (block.pixels) ::munmap(block.pixels, MappedBytes(block.capacity));
}

// The one large block kept for reuse. Plain thread-local data, which outlives the thread's
// objects with destructors; the guard below releases the block when the thread ends and marks
// the slot closed, so that an image released after it (a static image at exit) is unmapped
// directly instead of being kept, or released twice.
thread_local TBlock spareBlock;
thread_local bool spareClosed = false;

struct TSpareGuard {
  ~TSpareGuard() {
    ReleaseBlock(std::exchange(spareBlock, {}));
    spareClosed = true;
  }
};
thread_local TSpareGuard spareGuard;

void KeepSpare(TBlock block) {
  if (spareClosed) return ReleaseBlock(block);
  static_cast<void>(&spareGuard);  // constructs the guard, so that its destructor runs
  ReleaseBlock(std::exchange(spareBlock, block));
}

std::size_t CheckedPixelCount(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("Image size must not be negative");
  return std::size_t(width) * std::size_t(height);
}

// A block for `count` pixels: the spare one when it fits without wasting more than half of
// itself, else a new one. A spare that does not fit is freed rather than hoarded.
TPixelBuffer AllocatePixels(std::size_t count, bool zeroed) {
  if (count < kRecycledMinimum) {
    TPixel* pixels = zeroed ? new TPixel[count]() : new TPixel[count];
    return TPixelBuffer(pixels, TPixelRecycler{count});
  }
  if (spareBlock.pixels) {
    const TBlock spare = std::exchange(spareBlock, {});
    if (spare.capacity >= count && spare.capacity / 2 <= count) {
      if (zeroed) std::fill_n(spare.pixels, count, TPixel{0, 0, 0, 0});
      return TPixelBuffer(spare.pixels, TPixelRecycler{spare.capacity});
    }
    ReleaseBlock(spare);
  }
  return TPixelBuffer(MapPixels(count), TPixelRecycler{count});
}

}  // namespace

void TPixelRecycler::operator()(TPixel* pixels) const {
  if (capacity < kRecycledMinimum) {
    delete[] pixels;
    return;
  }
  KeepSpare({pixels, capacity});
}

TRasterImage::TRasterImage(int width, int height) : TRasterImage(width, height, true) {}

TRasterImage TRasterImage::ForOverwrite(int width, int height) {
  return TRasterImage(width, height, false);
}

TRasterImage::TRasterImage(int width, int height, bool zeroed)
    : FWidth(width),
      FHeight(height),
      FPixels(AllocatePixels(CheckedPixelCount(width, height), zeroed)) {}

std::string ColorToHex(TColor color) {
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}
