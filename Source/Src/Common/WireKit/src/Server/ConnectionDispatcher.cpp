#include "WireKit/ConnectionDispatcher.h"

#include <sched.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace wirekit {

namespace {

constexpr int kNoWorker = -7;
constexpr int kRunsBetweenPauses = 64;
constexpr int kLongestPauseMs = 8;
constexpr int kEventsPerWait = 64;

int ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

}  // namespace

int RunReceiveTask(Connection& connection, std::uint32_t generation) {
  if (connection.Generation() != generation || connection.Status() == WK_CLOSED) return kTaskDone;
  // While a reader parses the socket itself, its pass serves what woke the worker.
  const Connection::PassResult pass = connection.TryReceivePass();
  if (pass.packetBytes > 0) return kTaskBusy;
  if (connection.Status() == WK_DISCONNECTED) {
    connection.GiveCloseNotice(generation);
    return kTaskDone;
  }
  return kTaskIdle;
}

int RunSendTask(Connection& connection, std::uint32_t generation) {
  if (connection.Generation() != generation) return kTaskDone;
  const WK_CONNECTSTATUS status = connection.Status();
  if (status != WK_CONNECTED) {
    if (status == WK_DISCONNECTED) connection.GiveCloseNotice(generation);
    return kTaskDone;
  }
  if (connection.SendPass() > 0) return kTaskBusy;
  return kTaskIdle;
}

ServerWorker::ServerWorker(ConnectionDispatcher& dispatcher)
    : dispatcher_(dispatcher), events_(epoll_create1(EPOLL_CLOEXEC)) {
  thread_.Start([this](WorkerThread& self) { Run(self); });
}

ServerWorker::~ServerWorker() {
  thread_.Stop();
  if (events_ >= 0) close(events_);
}

bool ServerWorker::AddTask(const Task& task) {
  if (task.connection == nullptr) return false;
  win32::MutexLock hold(taskLock_);
  tasks_.push_back(task);
  taskCount_ = static_cast<int>(tasks_.size());
  // Arrivals wake the worker of the receive task, and room in a full socket buffer the worker
  // of the send task (edge-triggered: a full queue or a socket that stays writable does not
  // keep it spinning). The registration goes away with the socket's close, so a stale task
  // never needs to remove it.
  const int socket = task.connection->Socket().Descriptor();
  if (events_ >= 0 && socket >= 0) {
    epoll_event event{};
    event.events = (task.kind == TaskKind::Receive ? EPOLLIN | EPOLLRDHUP : EPOLLOUT) | EPOLLET;
    if (epoll_ctl(events_, EPOLL_CTL_ADD, socket, &event) != 0 && errno == EEXIST) {
      // Both tasks of the connection run here: wake for either.
      event.events = EPOLLIN | EPOLLRDHUP | EPOLLOUT | EPOLLET;
      (void)epoll_ctl(events_, EPOLL_CTL_MOD, socket, &event);
    }
  }
  thread_.Wake();
  return true;
}

void ServerWorker::MarkStopped(int taskId) {
  win32::MutexLock hold(stopLock_);
  stopped_.insert(taskId);
}

int ServerWorker::RunOne(bool& watch) {
  int result;
  int removed = -1;
  {
    win32::MutexLock hold(taskLock_);
    if (tasks_.empty()) return kNoTask;
    if (++position_ >= tasks_.size()) position_ = 0;
    const Task task = tasks_[position_];
    bool stopped;
    {
      win32::MutexLock stopHold(stopLock_);
      stopped = stopped_.count(task.id) > 0;
    }
    if (stopped) {
      result = kTaskDone;
    } else if (task.kind == TaskKind::Receive) {
      result = RunReceiveTask(*task.connection, task.generation);
      if (!task.connection->ReaderReceived()) watch = true;
    } else {
      result = RunSendTask(*task.connection, task.generation);
      if (task.connection->SendBlocked()) watch = true;
    }
    if (result == kTaskDone) {
      tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(position_));
      taskCount_ = static_cast<int>(tasks_.size());
      removed = task.id;
      // The position stays, so the next run takes the task that followed.
      position_ = position_ == 0 ? tasks_.size() : position_ - 1;
    }
  }
  if (removed >= 0) {
    dispatcher_.RemoveTask(removed);
    win32::MutexLock stopHold(stopLock_);
    stopped_.erase(removed);
    if (taskCount_ == 0) stopped_.clear();
  }
  return result;
}

void ServerWorker::Run(WorkerThread& self) {
  int pause = 0;
  bool watch = true;
  epoll_event ready[kEventsPerWait];
  for (;;) {
    // Arrivals and room wake the worker only for tasks that need them; the others' next run
    // comes after the pause.
    if (self.Wait(pause, watch ? events_ : -1)) return;
    // Consume the arrivals that woke us; the runs below serve them. After no pause there is
    // nothing to consume: what arrived meanwhile ends the next real pause at once instead.
    if (events_ >= 0 && pause != 0) (void)epoll_wait(events_, ready, kEventsPerWait, 0);
    // Runs end early once a whole round of the tasks found nothing to do: arrivals and new
    // packets wake the worker, so the pause only bounds how late a retry comes.
    int idleInARow = 0;
    watch = false;
    for (int run = 0; run < kRunsBetweenPauses && !self.StopRequested(); ++run) {
      const int result = RunOne(watch);
      if (result == kTaskBusy) {
        pause = 0;
        idleInARow = 0;
      } else {
        ++pause;
        ++idleInARow;
      }
      if (result == kNoTask || idleInARow >= taskCount_) break;  // a whole round found nothing
    }
    pause = std::min(pause, kLongestPauseMs);
    // With no task at all, sleep until a task or an arrival wakes us.
    if (taskCount_ == 0) pause = -1;
  }
}

ConnectionDispatcher::ConnectionDispatcher() {
  const int processors = ProcessorCount();
  for (int index = 0; index < processors; ++index) {
    workers_.push_back(std::make_unique<ServerWorker>(*this));
  }
}

ConnectionDispatcher::~ConnectionDispatcher() {
  win32::MutexLock hold(workersLock_);
  workers_.clear();
}

int ConnectionDispatcher::AddTask(TaskKind kind, Connection& connection) {
  win32::MutexLock hold(workersLock_);
  if (workers_.empty()) return kNoWorker;
  std::size_t chosen = 0;
  for (std::size_t index = 1; index < workers_.size(); ++index) {
    if (workers_[index]->TaskCount() < workers_[chosen]->TaskCount()) chosen = index;
  }
  int id;
  {
    // The id is entered before the hand-over, so a task that ends at its first run takes its
    // entry away with it.
    win32::MutexLock mapHold(taskMapLock_);
    do {
      id = static_cast<int>(taskIds_() & 0x7FFFFFFF);
    } while (taskMap_.count(id) > 0);
    taskMap_[id] = static_cast<int>(chosen);
  }
  if (!workers_[chosen]->AddTask({id, kind, &connection, connection.Generation()})) {
    win32::MutexLock mapHold(taskMapLock_);
    taskMap_.erase(id);
    return kNoWorker;
  }
  return id;
}

void ConnectionDispatcher::StopAllTasks() {
  win32::MutexLock hold(workersLock_);
  win32::MutexLock mapHold(taskMapLock_);
  for (const auto& [id, worker] : taskMap_) workers_[static_cast<std::size_t>(worker)]->MarkStopped(id);
}

void ConnectionDispatcher::WakeTask(int taskId) {
  int worker;
  {
    win32::MutexLock mapHold(taskMapLock_);
    const auto found = taskMap_.find(taskId);
    if (found == taskMap_.end()) return;
    worker = found->second;
  }
  // Workers live as long as the dispatcher and are never removed before its destruction.
  workers_[static_cast<std::size_t>(worker)]->Wake();
}

std::size_t ConnectionDispatcher::TaskCount() const {
  win32::MutexLock mapHold(taskMapLock_);
  return taskMap_.size();
}

void ConnectionDispatcher::RemoveTask(int taskId) {
  win32::MutexLock mapHold(taskMapLock_);
  taskMap_.erase(taskId);
}

}  // namespace wirekit
