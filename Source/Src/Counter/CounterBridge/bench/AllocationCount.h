#pragma once
// Heap allocations of this benchmark program since it started: every operator new of the
// program is counted (one relaxed increment each).
long long AllocationCount();
