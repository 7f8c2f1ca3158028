#pragma once
// Heap allocations of this benchmark program since it started: linking tk_bench_allocations
// replaces operator new and delete, and every operator new of the program is counted (one
// relaxed increment each).
namespace testing_support {
long long AllocationCount();
}  // namespace testing_support
