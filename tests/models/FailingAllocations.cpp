/*
 * Replaces the program's allocation operators with ones built on malloc and free that refuse large
 * requests. All forms of operator new consult one shared size limit, which a FailAllocationsFrom
 * object lowers for its lifetime. The limit is atomic and applies to all threads.
 */
#include "tests/models/FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {
std::atomic<std::size_t> FailingSize{std::numeric_limits<std::size_t>::max()};

void* Allocate(std::size_t Size) noexcept
{
    // The nothrow forms pass this null on, and the plain ones turn it into std::bad_alloc.
    if (Size >= FailingSize.load(std::memory_order_relaxed)) return nullptr;
    // malloc(0) may return null, which would look like a failure.
    return std::malloc(Size == 0 ? 1 : Size);
}
}  // namespace

FailAllocationsFrom::FailAllocationsFrom(std::size_t Size) { FailingSize = Size; }
// Lifts the limit altogether instead of restoring an earlier one, so these objects must not be
// nested.
FailAllocationsFrom::~FailAllocationsFrom() { FailingSize = std::numeric_limits<std::size_t>::max(); }

// Every form of the plain and array operators, so that no block is allocated by one allocator and
// released by another.
void* operator new(std::size_t Size)
{
    if (void* block = Allocate(Size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t Size) { return operator new(Size); }
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept { return Allocate(Size); }
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept { return Allocate(Size); }
void operator delete(void* Block) noexcept { std::free(Block); }
void operator delete[](void* Block) noexcept { std::free(Block); }
void operator delete(void* Block, std::size_t) noexcept { std::free(Block); }
void operator delete[](void* Block, std::size_t) noexcept { std::free(Block); }
void operator delete(void* Block, const std::nothrow_t&) noexcept { std::free(Block); }
void operator delete[](void* Block, const std::nothrow_t&) noexcept { std::free(Block); }
