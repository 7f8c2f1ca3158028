#pragma once
// Counts the live records that travel with posted messages. Senders make those copies with the
// non-throwing new (they post nothing when an allocation fails), so a test that links this file
// watches every object made that way until it is deleted. Linking it replaces the program's
// operator new and delete with versions over malloc and free.
#include <vector>

namespace testing_support {

// Objects made with the non-throwing new and not deleted yet.
long LiveNothrowObjects();
// The n-th non-throwing allocation from now (1: the next) fails and gives null; 0 fails none.
// Only one failure is armed at a time.
void FailNthNothrowAllocation(long n);
// The watched objects freed since the last call, in the order they were freed (the first 64).
std::vector<const void*> TakeFreedNothrowObjects();

}  // namespace testing_support
