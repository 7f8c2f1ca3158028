#pragma once
// The threads that move a server's bytes: one ServerWorker per processor, each running the
// receive and send tasks of its connections in turn, and the ConnectionDispatcher that gives
// each new task to the least-loaded worker under an id unique among its live tasks.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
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

  // Appends the task; false for a task without connection. A receive task's socket wakes
  // this worker when bytes arrive.
  bool AddTask(const Task& task);
  void MarkStopped(int taskId);
  int TaskCount() const { return taskCount_.load(); }
  void Wake() { thread_.Wake(); }

 private:
  void Run(WorkerThread& self);
  // One task run: kNoTask when there is none. `watch` is set when the task needs its socket's
  // events to wake the worker: a receive task whose importer does not receive itself, a send
  // task waiting for room.
  static constexpr int kNoTask = 3;
  int RunOne(bool& watch);

  ConnectionDispatcher& dispatcher_;
  int events_ = -1;  // epoll set of the receive tasks' sockets

  win32::Mutex taskLock_;  // taken before the stop lock
  std::vector<Task> tasks_ GUARDED_BY(taskLock_);
  std::size_t position_ GUARDED_BY(taskLock_) = 0;
  win32::Mutex stopLock_;
  std::set<int> stopped_ GUARDED_BY(stopLock_);
  std::atomic<int> taskCount_{0};

  WorkerThread thread_;  // last: stopped before the members it uses go
};

class ConnectionDispatcher {
 public:
  ConnectionDispatcher();
  ~ConnectionDispatcher();
  ConnectionDispatcher(const ConnectionDispatcher&) = delete;
  ConnectionDispatcher& operator=(const ConnectionDispatcher&) = delete;

  // The new task's id, or -7 when no worker takes it.
  int AddTask(TaskKind kind, Connection& connection);
  // Marks every live task as stopped in its worker.
  void StopAllTasks();
  // Wakes the worker that runs the task, if it still lives.
  void WakeTask(int taskId);
  // Live tasks.
  std::size_t TaskCount() const;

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
