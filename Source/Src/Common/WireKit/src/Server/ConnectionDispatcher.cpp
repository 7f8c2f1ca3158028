#include "WireKit/ConnectionDispatcher.h"

#include <sched.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace wirekit {

namespace {

constexpr int kNoWorker = -7;
constexpr int kEventsPerWait = 64;
constexpr int kRestMs = 8;  // a receive task's rest while its importer receives itself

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
  // The slot may have been attached again meanwhile (its status is then the new socket's):
  // a task of the earlier attach ends, or nothing would ever run it again.
  if (connection.Generation() != generation) return kTaskDone;
  // Arrivals wake the task only once each: what the pass left in the socket needs another run.
  return pass.unfinished ? kTaskBusy : kTaskIdle;
}

int RunSendTask(Connection& connection, std::uint32_t generation) {
  if (connection.Generation() != generation) return kTaskDone;
  if (connection.Status() == WK_CONNECTED && connection.SendPass() > 0) return kTaskBusy;
  const WK_CONNECTSTATUS status = connection.Status();
  if (status != WK_CONNECTED) {
    if (status == WK_DISCONNECTED) connection.GiveCloseNotice(generation);
    return kTaskDone;
  }
  // As for the receive task: a status read after the slot was attached again is not ours.
  return connection.Generation() == generation ? kTaskIdle : kTaskDone;
}

ServerWorker::ServerWorker(ConnectionDispatcher& dispatcher)
    : dispatcher_(dispatcher), events_(epoll_create1(EPOLL_CLOEXEC)) {
  thread_.Start([this](WorkerThread& self) { Run(self); });
}

ServerWorker::~ServerWorker() {
  thread_.Stop();
  if (events_ >= 0) close(events_);
}

void ServerWorker::Arm(const Task& task, int socket, const Registration& registration, bool remove) {
  epoll_event event{};
  event.data.fd = socket;
  event.events = EPOLLET;
  if (registration.receiveTask >= 0) event.events |= EPOLLRDHUP | (registration.resting ? 0u : static_cast<unsigned>(EPOLLIN));
  if (registration.sendTask >= 0) event.events |= EPOLLOUT;
  task.connection->UseSocket(task.generation, [&](int descriptor) {
    if (descriptor != socket || events_ < 0) return;
    (void)epoll_ctl(events_, remove ? EPOLL_CTL_DEL : EPOLL_CTL_MOD, socket, &event);
  });
}

bool ServerWorker::AddTask(const Task& task) {
  if (task.connection == nullptr) return false;
  win32::MutexLock hold(taskLock_);
  int socket = -1;
  bool added = false;
  // Edge-triggered: an arrival, a hang-up or new room runs the task once; a task that then
  // finds nothing (a full queue, a socket that stays writable) does not keep the worker busy.
  task.connection->UseSocket(task.generation, [&](int descriptor) {
    socket = descriptor;
    epoll_event event{};
    event.data.fd = socket;
    event.events = EPOLLET | (task.kind == TaskKind::Receive ? EPOLLIN | EPOLLRDHUP : EPOLLOUT);
    added = events_ >= 0 && epoll_ctl(events_, EPOLL_CTL_ADD, socket, &event) == 0;
  });
  tasks_[task.id] = Entry{task, socket};
  Count(task.kind, 1);
  if (socket >= 0) {
    Registration& registration = registrations_[socket];
    if (added) registration = Registration{};  // a closed socket's registration went with it
    (task.kind == TaskKind::Receive ? registration.receiveTask : registration.sendTask) = task.id;
    if (!added) Arm(task, socket, registration);  // both tasks of the socket run here
  }
  Queue(task.id);  // its first run finds what arrived before it was registered
  return true;
}

void ServerWorker::Count(TaskKind kind, int change) {
  kindCounts_[Index(kind)] += change;
  taskCount_ = static_cast<int>(tasks_.size());
}

void ServerWorker::Queue(int taskId) {
  {
    win32::MutexLock hold(readyLock_);
    if (!queued_.insert(taskId).second) return;
    ready_.push_back(taskId);
    anyReady_ = true;
  }
  thread_.Wake();
}

void ServerWorker::WakeTask(int taskId) { Queue(taskId); }

void ServerWorker::MarkStopped(int taskId) {
  {
    win32::MutexLock hold(stopLock_);
    stopped_.insert(taskId);
  }
  WakeTask(taskId);
}

void ServerWorker::Unregister(const Entry& entry) {
  const Task& task = entry.task;
  const int socket = entry.socket;
  const auto found = registrations_.find(socket);
  if (found == registrations_.end()) return;
  Registration& registration = found->second;
  int& id = task.kind == TaskKind::Receive ? registration.receiveTask : registration.sendTask;
  if (id != task.id) return;
  id = -1;
  const bool unused = registration.receiveTask < 0 && registration.sendTask < 0;
  Arm(task, socket, registration, unused);
  if (unused) registrations_.erase(found);
}

void ServerWorker::TakeEvents() {
  epoll_event ready[kEventsPerWait];
  for (;;) {
    const int count = epoll_wait(events_, ready, kEventsPerWait, 0);
    if (count <= 0) return;
    win32::MutexLock hold(taskLock_);
    for (int n = 0; n < count; ++n) {
      const auto found = registrations_.find(ready[n].data.fd);
      if (found == registrations_.end()) continue;
      const std::uint32_t events = ready[n].events;
      const Registration& registration = found->second;
      const std::uint32_t broken = EPOLLHUP | EPOLLERR;
      if (registration.receiveTask >= 0 && (events & (EPOLLIN | EPOLLRDHUP | broken))) {
        // The importer's next read looks at the socket, or the task takes what came.
        const auto task = tasks_.find(registration.receiveTask);
        if (task != tasks_.end()) task->second.task.connection->SawReadable();
        Queue(registration.receiveTask);
      }
      // Room matters only to a send task that found the socket full.
      if (registration.sendTask >= 0 && (events & (EPOLLOUT | broken))) {
        const auto task = tasks_.find(registration.sendTask);
        if (task != tasks_.end() && ((events & broken) || task->second.task.connection->SendBlocked())) {
          Queue(registration.sendTask);
        }
      }
    }
    if (count < kEventsPerWait) return;
  }
}

int ServerWorker::RunOne(int taskId) {
  int result;
  Task task{};
  {
    win32::MutexLock hold(taskLock_);
    const auto found = tasks_.find(taskId);
    if (found == tasks_.end()) return kNoTask;
    task = found->second.task;
    bool stopped;
    {
      win32::MutexLock stopHold(stopLock_);
      stopped = stopped_.count(task.id) > 0;
    }
    if (stopped) {
      result = kTaskDone;
    } else if (task.kind == TaskKind::Receive) {
      result = RunReceiveTask(*task.connection, task.generation);
    } else {
      result = RunSendTask(*task.connection, task.generation);
    }
    if (result == kTaskDone) {
      Unregister(found->second);
      tasks_.erase(found);
      Count(task.kind, -1);
    } else if (result == kTaskBusy) {
      Queue(task.id);  // after the others that are ready
      if (task.kind == TaskKind::Send) sentLately_ = true;
    }
  }
  if (result == kTaskDone) {
    dispatcher_.RemoveTask(task.id);
    win32::MutexLock stopHold(stopLock_);
    stopped_.erase(task.id);
    if (taskCount_ == 0) stopped_.clear();
  } else if (task.kind == TaskKind::Receive && task.connection->ReaderReceived() && task.connection->Busy()) {
    Rest(task.id, task.connection->Socket().Descriptor());
  }
  return result;
}

void ServerWorker::RunQueued() {
  std::deque<int> round;
  {
    win32::MutexLock hold(readyLock_);
    round.swap(ready_);
    queued_.clear();
    anyReady_ = false;
  }
  for (const int taskId : round) {
    if (thread_.StopRequested()) return;
    RunOne(taskId);
  }
}

// While arrivals come often and the importer looks for them itself, it receives them first:
// waking the worker for each would only cost both of them time. Its task rests, with arrivals
// not watched (a hang-up still is) and left to the importer's reads, and runs at its due time;
// it rests again while that still holds, else arrivals wake the worker again.
void ServerWorker::Rest(int taskId, int socket) {
  if (socket < 0 || restingTasks_.count(taskId) > 0) return;
  {
    win32::MutexLock hold(taskLock_);
    const auto found = registrations_.find(socket);
    const auto task = tasks_.find(taskId);
    if (found == registrations_.end() || found->second.receiveTask != taskId || task == tasks_.end()) return;
    if (!found->second.resting) {
      found->second.resting = true;
      task->second.task.connection->SetWatched(false);
      Arm(task->second.task, socket, found->second);
    }
  }
  resting_.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(kRestMs), std::make_pair(taskId, socket));
  restingTasks_.insert(taskId);
}

void ServerWorker::EndRests() {
  const Due now = std::chrono::steady_clock::now();
  std::vector<std::pair<int, int>> due;
  while (!resting_.empty() && resting_.begin()->first <= now) {
    due.push_back(resting_.begin()->second);
    restingTasks_.erase(resting_.begin()->second.first);
    resting_.erase(resting_.begin());
  }
  for (const auto& [taskId, socket] : due) {
    Connection* connection = nullptr;
    {
      win32::MutexLock hold(taskLock_);
      const auto task = tasks_.find(taskId);
      if (task != tasks_.end()) connection = task->second.task.connection;
    }
    if (connection == nullptr) continue;
    // An importer that looked for arrivals during the rest, as they came often, still takes
    // them: the connection is left to it (a pass now would only take its receive lock from
    // under it).
    if (connection->ReaderReceived() && connection->Busy()) {
      resting_.emplace(now + std::chrono::milliseconds(kRestMs), std::make_pair(taskId, socket));
      restingTasks_.insert(taskId);
      continue;
    }
    // Runs now; armed again unless its importer received meanwhile (then RunOne rests it).
    if (RunOne(taskId) == kNoTask || restingTasks_.count(taskId) > 0) continue;
    win32::MutexLock hold(taskLock_);
    const auto found = registrations_.find(socket);
    const auto task = tasks_.find(taskId);
    if (found == registrations_.end() || found->second.receiveTask != taskId || !found->second.resting ||
        task == tasks_.end()) {
      continue;
    }
    found->second.resting = false;
    // Watched before it is armed: what came meanwhile is seen by the arming.
    task->second.task.connection->SetWatched(true);
    Arm(task->second.task, socket, found->second);
    Queue(taskId);  // what arrived since it ran
  }
}

int ServerWorker::NextWaitMs() const {
  if (anyReady_) return 0;
  if (resting_.empty()) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(resting_.begin()->first - std::chrono::steady_clock::now());
  return std::max(1, static_cast<int>(left.count()));
}

void ServerWorker::Run(WorkerThread& self) {
  for (;;) {
    int wait = NextWaitMs();
    // After a send task moved bytes the worker stays awake a while for the next packet of the
    // run (or a ready socket), which then costs its sender no wake-up call.
    if (wait != 0 && sentLately_) {
      sentLately_ = self.Linger(events_);
      if (sentLately_) wait = 0;
    }
    // Nothing to do until a socket is ready, a task is woken or a rest ends.
    if (self.Wait(wait, events_)) return;
    if (events_ >= 0) TakeEvents();
    EndRests();
    RunQueued();
  }
}

ConnectionDispatcher::ConnectionDispatcher(int workerCount) {
  const int workers = workerCount > 0 ? workerCount : ProcessorCount();
  for (int index = 0; index < workers; ++index) {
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
  // Each kind counted apart: a connection's receive task and send task come in pairs, so by
  // all tasks alone every receive task would go to alternate workers, half of them.
  const auto load = [&](std::size_t index) {
    return std::make_pair(workers_[index]->TaskCount(kind), workers_[index]->TaskCount());
  };
  std::size_t chosen = 0;
  for (std::size_t index = 1; index < workers_.size(); ++index) {
    if (load(index) < load(chosen)) chosen = index;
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
  workers_[static_cast<std::size_t>(worker)]->WakeTask(taskId);
}

std::vector<int> ConnectionDispatcher::TaskSpread(TaskKind kind) const {
  win32::MutexLock hold(workersLock_);
  std::vector<int> spread;
  for (const auto& worker : workers_) spread.push_back(worker->TaskCount(kind));
  return spread;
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
