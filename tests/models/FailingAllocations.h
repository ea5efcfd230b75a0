// Running out of memory on demand: this test program replaces the global operator new, and while a
// FailAllocationsFrom object lives, every request of its size or more throws std::bad_alloc.
#pragma once

#include <cstddef>

class FailAllocationsFrom {
public:
    explicit FailAllocationsFrom(std::size_t Size);
    ~FailAllocationsFrom();
    FailAllocationsFrom(const FailAllocationsFrom&) = delete;
    FailAllocationsFrom& operator=(const FailAllocationsFrom&) = delete;
};
