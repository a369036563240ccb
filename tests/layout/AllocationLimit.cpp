/*
 * Replaces the program's global operator new and delete so that a test can make allocations fail
 * after a chosen number. The forms of new go through Allocate, which counts down a budget kept for
 * each thread. An AllocationLimit object sets the budget and its destructor lifts it.
 */
#include "tests/layout/AllocationLimit.h"

#include <cstdlib>
#include <new>

namespace {

// Below zero: no limit.
thread_local std::int64_t remaining = -1;
thread_local bool tripped = false;

void* Allocate(std::size_t size)
{
    // The budget stays at 0 once used up, so later requests are refused too.
    if (remaining == 0) {
        tripped = true;
        throw std::bad_alloc();
    }
    if (remaining > 0) {
        --remaining;
    }
    // malloc may return null for size 0, but operator new must not.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

AllocationLimit::AllocationLimit(std::int64_t allowed)
{
    tripped = false;
    // A negative value would mean no limit, so it is raised to 0.
    remaining = allowed < 0 ? 0 : allowed;
}

AllocationLimit::~AllocationLimit()
{
    // Lifts the limit altogether instead of restoring an earlier one, so limits do not nest.
    remaining = -1;
}

bool AllocationLimit::Tripped() const
{
    return tripped;
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

// The standard library's temporary buffers come from the non-throwing form;
// it must share the throwing form's heap, and refuses by returning null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
