#pragma once

#include <cstdint>

// Makes operator new fail with std::bad_alloc once `allowed` further
// allocations on this thread have succeeded, for as long as the limit lives,
// so that tests can walk a function through every failure point it has.
class AllocationLimit {
public:
    explicit AllocationLimit(std::int64_t allowed);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // Whether an allocation was refused.
    bool Tripped() const;
};
