#pragma once
// Counts the live records that travel with posted messages. Senders make those copies with the
// non-throwing new (they post nothing when an allocation fails), so a test that links this file
// watches every object made that way until it is deleted. Linking it replaces the program's
// operator new and delete with versions over malloc and free.
namespace testing_support {

// Objects made with the non-throwing new and not deleted yet.
long LiveNothrowObjects();

}  // namespace testing_support
