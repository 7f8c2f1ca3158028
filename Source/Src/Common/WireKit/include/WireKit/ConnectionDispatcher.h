#pragma once
// The threads that move a server's bytes: one ServerWorker per processor, each running those
// receive and send tasks of its connections whose sockets are ready or that were woken, and
// sleeping while there are none; and the ConnectionDispatcher that gives each new task to the
// worker with the fewest live tasks of its kind (receive or send), under an id unique among its
// live tasks.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

#include "Win32/Mutex.h"
#include "WireKit/Connection.h"
#include "WireKit/WorkerThread.h"

namespace wirekit {

// A task's result: 0 ends it, 2 means it moved bytes (no pause), 1 that it found nothing.
enum TaskResult { kTaskDone = 0, kTaskIdle = 1, kTaskBusy = 2 };
enum class TaskKind { Receive, Send };

// One run of a task on its connection. `generation` is the connection's attach generation
// when the task was added: a task for an earlier attach, or a closed connection, ends at once
// without a close notice.
int RunReceiveTask(Connection& connection, std::uint32_t generation);
int RunSendTask(Connection& connection, std::uint32_t generation);

class ConnectionDispatcher;

class ServerWorker {
 public:
  struct Task {
    int id;
    TaskKind kind;
    Connection* connection;
    std::uint32_t generation;
  };

  explicit ServerWorker(ConnectionDispatcher& dispatcher);
  ~ServerWorker();
  ServerWorker(const ServerWorker&) = delete;
  ServerWorker& operator=(const ServerWorker&) = delete;

  // Appends the task and runs it soon; false for a task without connection. Its socket's
  // readiness (arrivals and hang-ups for a receive task, room for a send task) runs it again.
  bool AddTask(const Task& task);
  // The task ends at its next run, which comes soon.
  void MarkStopped(int taskId);
  int TaskCount() const { return taskCount_.load(); }
  int TaskCount(TaskKind kind) const { return kindCounts_[Index(kind)].load(); }
  // Runs the task soon, if it still lives here.
  void WakeTask(int taskId);

 private:
  // The tasks of one socket in this worker's epoll set.
  struct Registration {
    int receiveTask = -1;
    int sendTask = -1;
    bool resting = false;  // arrivals do not wake the worker (the importer receives itself)
  };
  struct Entry {
    Task task;
    int socket = -1;  // its socket when it was added
  };
  using Due = std::chrono::steady_clock::time_point;
  static std::size_t Index(TaskKind kind) { return kind == TaskKind::Receive ? 0 : 1; }
  // Keeps the counts up with the task list, after a task of the kind was added (1) or removed (-1).
  void Count(TaskKind kind, int change) REQUIRES(taskLock_);

  void Run(WorkerThread& self);
  // Queues a task to run (once, however often it is queued before it runs) and wakes the worker.
  void Queue(int taskId) EXCLUDES(readyLock_);
  // Queues the tasks that the ready sockets concern.
  void TakeEvents() EXCLUDES(taskLock_);
  // Runs every queued task once; tasks that moved bytes go back in the queue.
  void RunQueued() EXCLUDES(taskLock_);
  // One run of a queued task; kNoTask when it no longer lives here.
  static constexpr int kNoTask = 3;
  int RunOne(int taskId) EXCLUDES(taskLock_);
  // Sets the socket's events from its registration, or (`remove`) takes it out of the set;
  // only while it is still the task's socket.
  void Arm(const Task& task, int socket, const Registration& registration, bool remove = false);
  void Unregister(const Entry& entry) REQUIRES(taskLock_);
  // Receive tasks whose importer receives itself rest until their due time, then run.
  void Rest(int taskId, int socket);
  void EndRests();
  int NextWaitMs() const;

  ConnectionDispatcher& dispatcher_;
  int events_ = -1;  // epoll set of the tasks' sockets, edge-triggered

  win32::Mutex taskLock_;  // taken before the stop lock
  std::unordered_map<int, Entry> tasks_ GUARDED_BY(taskLock_);
  std::unordered_map<int, Registration> registrations_ GUARDED_BY(taskLock_);  // by socket
  // The tasks to run, apart from the task lock, which a run holds: waking a task never waits
  // for another task's system calls. Taken after the task lock.
  win32::Mutex readyLock_;
  std::deque<int> ready_ GUARDED_BY(readyLock_);
  std::set<int> queued_ GUARDED_BY(readyLock_);
  std::atomic<bool> anyReady_{false};
  win32::Mutex stopLock_;
  std::set<int> stopped_ GUARDED_BY(stopLock_);
  std::atomic<int> taskCount_{0};
  std::atomic<int> kindCounts_[2] = {0, 0};  // live receive and send tasks
  // The worker thread's own: resting receive tasks by due time, with their sockets.
  std::multimap<Due, std::pair<int, int>> resting_;
  std::set<int> restingTasks_;
  bool sentLately_ = false;  // a send task moved bytes since the worker last slept

  WorkerThread thread_;  // last: stopped before the members it uses go
};

class ConnectionDispatcher {
 public:
  // `workerCount` workers; 0: one per processor this process may use.
  explicit ConnectionDispatcher(int workerCount = 0);
  ~ConnectionDispatcher();
  ConnectionDispatcher(const ConnectionDispatcher&) = delete;
  ConnectionDispatcher& operator=(const ConnectionDispatcher&) = delete;

  // The new task's id, or -7 when no worker takes it. It goes to the worker with the fewest
  // live tasks of its kind, of those the one with the fewest tasks, of those the first: each
  // kind is spread over every worker, whichever order the tasks come in.
  int AddTask(TaskKind kind, Connection& connection);
  // Marks every live task as stopped in its worker.
  void StopAllTasks();
  // Runs the task soon, if it still lives.
  void WakeTask(int taskId);
  // Live tasks.
  std::size_t TaskCount() const;
  // Live tasks of the kind on each worker, in worker order.
  std::vector<int> TaskSpread(TaskKind kind) const;

 private:
  friend class ServerWorker;
  void RemoveTask(int taskId);

  // The workers are made in construction and go only in destruction; the lock keeps the
  // hand-over of a task and the stop of all tasks in one piece. Taken before the task map lock.
  mutable win32::Mutex workersLock_;
  std::vector<std::unique_ptr<ServerWorker>> workers_;
  mutable win32::Mutex taskMapLock_;
  std::map<int, int> taskMap_ GUARDED_BY(taskMapLock_);  // task id to worker index
  std::minstd_rand taskIds_ GUARDED_BY(taskMapLock_){0};  // private: the importer's rand stays untouched
};

}  // namespace wirekit
