#pragma once
// Locking contracts the compiler checks: which mutex guards a member, which a function needs or
// takes. clang's -Wthread-safety reads them (CI runs that pass over the annotated sources); for
// other compilers they are empty.
#if defined(__clang__)
#define TK_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define TK_THREAD_ANNOTATION(x)
#endif

// A type that is a lock ("mutex").
#define CAPABILITY(x) TK_THREAD_ANNOTATION(capability(x))
// A type that holds a lock for its lifetime.
#define SCOPED_CAPABILITY TK_THREAD_ANNOTATION(scoped_lockable)
// A member read or written only with the given lock held.
#define GUARDED_BY(x) TK_THREAD_ANNOTATION(guarded_by(x))
// A pointer member whose target is read or written only with the given lock held.
#define PT_GUARDED_BY(x) TK_THREAD_ANNOTATION(pt_guarded_by(x))
// A lock taken only after (or before) the given ones.
#define ACQUIRED_AFTER(...) TK_THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define ACQUIRED_BEFORE(...) TK_THREAD_ANNOTATION(acquired_before(__VA_ARGS__))
// A function called with the given locks held (and still held when it returns).
#define REQUIRES(...) TK_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
// A function that takes the given locks (or its object, without arguments) and returns holding them.
#define ACQUIRE(...) TK_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
// A function that gives up the given locks (or its object).
#define RELEASE(...) TK_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
// A function that takes the lock when it returns `result`.
#define TRY_ACQUIRE(...) TK_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
// A function that takes the given locks itself, so the caller must not hold them.
#define EXCLUDES(...) TK_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
// A function that returns a reference to the given lock.
#define RETURN_CAPABILITY(x) TK_THREAD_ANNOTATION(lock_returned(x))
// A function whose locking the analysis cannot follow (the lock types' own bodies).
#define NO_THREAD_SAFETY_ANALYSIS TK_THREAD_ANNOTATION(no_thread_safety_analysis)
