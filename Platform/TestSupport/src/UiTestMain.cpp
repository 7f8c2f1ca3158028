// The main of window tests: a QApplication on the offscreen platform unless one is chosen.
#include <QApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <latch>

#include <unistd.h>

#if defined(__SANITIZE_THREAD__)
#define TK_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TK_THREAD_SANITIZER 1
#endif
#endif

#ifdef TK_THREAD_SANITIZER
extern "C" void __tsan_ignore_thread_begin();

namespace {

// Where the workers meet. Qt hands a task to a worker through its own queue, which the sanitizer
// cannot see: the tasks read nothing but this, made before the workers were started and kept for
// the process (a worker may still be leaving it when main goes on).
std::latch* g_workersIgnored = nullptr;

// Qt is not built with ThreadSanitizer. Its raster painting (any widget's, such as a button's
// rounded frame) and its image conversions split large jobs over Qt's global thread pool and wait
// for them on Qt's own semaphore, which the sanitizer cannot see, so the workers' memory calls look
// racy. No code of ours runs on those workers: they are all started now, kept for the process and
// ignored by the sanitizer, so that every report left is about our code and fails the run.
void IgnoreQtPoolWorkers() {
  QThreadPool& pool = *QThreadPool::globalInstance();
  pool.setExpiryTimeout(-1);
  const int workers = pool.maxThreadCount();
  g_workersIgnored = new std::latch(workers + 1);
  // Each task holds its worker until all have come: one task for each worker.
  for (int i = 0; i < workers; ++i) {
    pool.start([] {
      __tsan_ignore_thread_begin();
      g_workersIgnored->arrive_and_wait();
    });
  }
  g_workersIgnored->arrive_and_wait();
}

// The workers must not end while ignored, and Qt's stopping them at the application's end would
// look racy too: the program ends here, with the sanitizer's verdict as its exit code.
[[noreturn]] void EndWithoutQtTeardown(int result) {
  std::fflush(nullptr);
  _exit(result);
}

}  // namespace
#endif

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
#ifdef TK_THREAD_SANITIZER
  IgnoreQtPoolWorkers();
#endif
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
#ifdef TK_THREAD_SANITIZER
  EndWithoutQtTeardown(result);
#endif
  return result;
}
