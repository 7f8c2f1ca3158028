#include "WireKit/ServerCore.h"

#include <sys/socket.h>
#include <unistd.h>

#include <limits>
#include <optional>

#include "Win32/Clock.h"
#include "WireKit/src/Log/LogLine.h"

namespace wirekit {

namespace {

constexpr int kAcceptPauseMs = 10;
constexpr unsigned kMostListenPorts = 100;
constexpr std::size_t kLongestInterface = 255;
// How long a clear of the status callback, or the server's destruction, waits for a call under
// way before it says so.
constexpr int kCallWaitToldMs = 5000;

}  // namespace

ServerCore::ServerCore(Framing framing, int largestSlotCount, std::size_t receiveQueueSize, std::size_t sendRingSize,
                       int workerCount)
    : framing_(framing), rules_(RulesOf(framing)), dispatcher_(std::make_unique<ConnectionDispatcher>(workerCount)),
      largestSlotCount_(static_cast<std::size_t>(std::max(largestSlotCount, 0))),
      receiveQueueSize_(receiveQueueSize), sendRingSize_(sendRingSize) {
  acceptThread_.Start([this](WorkerThread& self) { AcceptLoop(self); });
}

ServerCore::~ServerCore() {
  Stop();
  slots_.clear();
}

void ServerCore::Stop() {
  if (!dispatcher_) return;  // stopped already
  // No client comes and no callback begins from here on; a call under way ends before the
  // accept thread that makes it; then the tasks end.
  CloseAllListen();
  {
    win32::MutexLock hold(callbackLock_);
    stopping_ = true;
    AwaitCallEnd("destroying the server");
  }
  acceptThread_.Stop();
  dispatcher_->StopAllTasks();
  CloseAllClient();
  dispatcher_.reset();
}

void ServerCore::SetCallback(CBStatusFun callback) {
  win32::MutexLock hold(callbackLock_);
  callback_ = callback;
  // A call under way may still run the callback replaced: wait for it, so that the importer
  // may let go of what that one uses.
  AwaitCallEnd(callback ? "replacing the status callback" : "clearing the status callback");
}

void ServerCore::AwaitCallEnd(const char* waiter) {
  // From within the call, it ends after the caller returns.
  const std::uint64_t begun = callsBegun_;
  if (callsEnded_ == begun || callingThread_ == std::this_thread::get_id()) return;
  if (callbackWaitHook_) callbackWaitHook_();
  const auto ended = [&]() NO_THREAD_SAFETY_ANALYSIS { return callsEnded_ >= begun; };
  // A call that waits for what the waiting thread holds never ends: the wait is told, once.
  win32::Clock& clock = win32::CurrentClock();
  if (win32::WaitUntil(clock, callEnded_, callbackLock_, clock.SteadyNanoseconds() + kCallWaitToldMs * 1'000'000LL,
                       ended)) {
    return;
  }
  LogLine("%s has waited %d s for its call under way (client %d, listen port %u, status %d) to return", waiter,
          kCallWaitToldMs / 1000, call_.id, call_.listenPort, static_cast<int>(call_.status));
  win32::WaitUntil(win32::SystemClock(), callEnded_, callbackLock_, std::numeric_limits<std::int64_t>::max(), ended);
}

// The accept thread polls the listen sockets while it holds the listen lock, so a socket is
// never closed while it waits on it; it is woken first, so the caller waits little.
int ServerCore::Listen(unsigned port) {
  ++listenCallers_;
  acceptThread_.Wake();
  win32::MutexLock hold(listenLock_);
  --listenCallers_;
  if (listenPorts_.size() >= largestListenCount_) return 0;
  if (listenPorts_.count(port) > 0) return 1;
  auto socket = std::make_unique<SocketWrap>();
  if (socket->Listen(port, interface_) != 0) return 0;
  listenPorts_.emplace(port, std::move(socket));
  status_ = WK_LISTENING;
  return 1;
}

void ServerCore::SetInterface(const char* address) {
  ++listenCallers_;
  acceptThread_.Wake();
  win32::MutexLock hold(listenLock_);
  --listenCallers_;
  interface_ = std::string(address ? address : "").substr(0, kLongestInterface);
}

void ServerCore::SetMaxListenPort(unsigned count) {
  if (count <= kMostListenPorts) largestListenCount_ = count;
}

void ServerCore::CloseListen(unsigned port) {
  ++listenCallers_;
  acceptThread_.Wake();
  win32::MutexLock hold(listenLock_);
  --listenCallers_;
  listenPorts_.erase(port);
  if (listenPorts_.empty()) status_ = WK_CLOSED;
}

void ServerCore::CloseAllListen() {
  ++listenCallers_;
  acceptThread_.Wake();
  win32::MutexLock hold(listenLock_);
  --listenCallers_;
  listenPorts_.clear();
  status_ = WK_CLOSED;
}

ServerCore::Slot* ServerCore::Find(int id) const {
  const auto found = clients_.find(id);
  return found == clients_.end() ? nullptr : slots_[found->second].get();
}

int ServerCore::CloseClient(int id) {
  {
    win32::MutexLock hold(serverLock_);
    Slot* slot = Find(id);
    if (slot == nullptr) return 0;
    clients_.erase(id);
    slot->connection->SetOwner(nullptr, 0);
    slot->connection->Disconnect();
    WakeTasks(*slot);  // they end
  }
  win32::MutexLock hold(noticeLock_);
  reported_.erase(id);
  return 1;
}

unsigned long ServerCore::CloseAllClient() {
  unsigned long connected = 0;
  {
    win32::MutexLock hold(serverLock_);
    for (const auto& [id, index] : clients_) {
      Connection& connection = *slots_[index]->connection;
      if (connection.Status() == WK_CONNECTED) ++connected;
      connection.SetOwner(nullptr, 0);
      connection.Disconnect();
      WakeTasks(*slots_[index]);
    }
    clients_.clear();
    lastClientId_ = -1;
  }
  win32::MutexLock hold(noticeLock_);
  reported_.clear();
  notices_.clear();
  return connected;
}

unsigned long ServerCore::ConnectCount() const {
  std::vector<int> ids;
  return static_cast<unsigned long>(ClientList(ids));
}

int ServerCore::ClientList(std::vector<int>& list) const {
  list.clear();
  win32::MutexLock hold(serverLock_);
  for (const auto& [id, index] : clients_) {
    if (slots_[index]->connection->Status() != WK_CLOSED) list.push_back(id);
  }
  return static_cast<int>(list.size());
}

int ServerCore::IsAlive(int id) const {
  win32::MutexLock hold(serverLock_);
  const Slot* slot = Find(id);
  if (slot == nullptr) return 0;
  const int status = slot->connection->Status();
  return status >= WK_CONNECTED && status <= WK_LISTENING ? 1 : 0;
}

int ServerCore::TransmissionInfo(int id, stTransmission& info) const {
  win32::MutexLock hold(serverLock_);
  const Slot* slot = Find(id);
  if (slot == nullptr) return 0;
  slot->connection->GetTransmissionInfo(info);
  return 1;
}

int ServerCore::AllTransmissionInfo(std::vector<stTransmission>& list) const {
  list.clear();
  win32::MutexLock hold(serverLock_);
  for (const auto& slot : slots_) {
    if (slot->connection->Status() != WK_CONNECTED) continue;
    slot->connection->GetTransmissionInfo(list.emplace_back());
  }
  return static_cast<int>(list.size());
}

unsigned long ServerCore::AllReceiveQueueBytes() const {
  unsigned long bytes = 0;
  win32::MutexLock hold(serverLock_);
  for (const auto& [id, index] : clients_) {
    const Connection& connection = *slots_[index]->connection;
    if (connection.Status() != WK_CONNECTED) continue;
    stTransmission info;
    connection.GetTransmissionInfo(info);
    bytes += info.nReceiveWaiting;
  }
  return bytes;
}

int ServerCore::ResetTransmissionInfo(int id) {
  win32::MutexLock hold(serverLock_);
  Slot* slot = Find(id);
  if (slot == nullptr) return 0;
  slot->connection->ResetTransmissionInfo();
  return 1;
}

void ServerCore::ResetAllTransmissionInfo() {
  win32::MutexLock hold(serverLock_);
  for (const auto& slot : slots_) {
    if (slot->connection->Status() == WK_CONNECTED) slot->connection->ResetTransmissionInfo();
  }
}

int ServerCore::PeerInfo(int id, stSocketInfo& info) const {
  win32::MutexLock hold(serverLock_);
  const Slot* slot = Find(id);
  if (slot == nullptr) return 0;
  return slot->connection->Socket().PeerInfo(info);
}

unsigned ServerCore::ConnectListenPort(int id) const {
  win32::MutexLock hold(serverLock_);
  const Slot* slot = Find(id);
  return slot == nullptr ? 0 : slot->connection->ListenPort();
}

ServerCore::Slot* ServerCore::FindAttached(int id, bool openOnly, std::uint32_t& generation) {
  Slot* slot;
  {
    win32::MutexLock hold(serverLock_);
    slot = Find(id);
    if (slot == nullptr || (openOnly && slot->connection->Status() == WK_CLOSED)) return nullptr;
    generation = slot->connection->Generation();
  }
  if (slotFoundHook_) slotFoundHook_(id);
  return slot;
}

int ServerCore::SendPacket(int id, const unsigned char* payload, int length, const unsigned char* extra,
                           int extraCount) {
  std::uint32_t generation = 0;
  Slot* slot = FindAttached(id, /*openOnly=*/false, generation);
  if (slot == nullptr) return -8;
  // Slots live as long as the server; one whose client was closed meanwhile, and that may
  // serve the next client now, refuses the packet itself.
  Connection& connection = *slot->connection;
  const int result = connection.SendPacket(payload, length, extra, extraCount, generation);
  // The send task's worker sends it, with whatever follows before it runs, unless it went out
  // at once; a caller that then waits for replies sends it itself (ReadPacket).
  if (result > 0 && connection.SendSideNeeded(result)) dispatcher_->WakeTask(slot->sendTask);
  return result;
}

int ServerCore::ReadPacket(int id, unsigned char* buffer, int size, int allowedExtra, unsigned char* type) {
  std::uint32_t generation = 0;
  Slot* slot = FindAttached(id, /*openOnly=*/true, generation);
  if (slot == nullptr) return -8;
  Connection& connection = *slot->connection;
  int result = connection.ReadPacket(buffer, size, allowedExtra, type, generation);
  if (result == 0 && connection.Status() == WK_CONNECTED) {
    // Nothing to read: what the caller sent and still waits in the send ring goes out now, in
    // one send, rather than when the send task's worker wakes.
    if (connection.TrySendPass()) dispatcher_->WakeTask(slot->sendTask);  // to wait for room
    // Arrivals the worker has seen are received here: they reach the caller without waiting
    // for the worker's run.
    result = connection.ReaderReceive(buffer, size, allowedExtra, type, generation);
  }
  // Room in the queue again: a packet held back for want of it can go in now.
  if (result > 0 && connection.PacketPending()) dispatcher_->WakeTask(slot->receiveTask);
  return result;
}

void ServerCore::WakeTasks(const Slot& slot) {
  dispatcher_->WakeTask(slot.receiveTask);
  dispatcher_->WakeTask(slot.sendTask);
}

void ServerCore::AddCloseNotice(int id, unsigned listenPort) {
  {
    win32::MutexLock hold(noticeLock_);
    if (!reported_.insert(id).second) return;
    notices_.emplace_back(id, listenPort);
  }
  acceptThread_.Wake();  // it reports the notice
}

void ServerCore::AcceptLoop(WorkerThread& self) {
  std::vector<int> descriptors;
  std::vector<std::pair<int, unsigned>> accepted;
  for (;;) {
    if (listenCallers_ > 0) std::this_thread::yield();  // let Listen and CloseListen in
    bool failed = false;  // a pending connection could not be taken (out of descriptors)
    {
      win32::MutexLock hold(listenLock_);
      descriptors.clear();
      for (const auto& [port, socket] : listenPorts_) {
        if (socket->Descriptor() >= 0) descriptors.push_back(socket->Descriptor());
      }
      // Nothing to do until a connection is pending, a close notice waits or a listen call
      // comes: each of them wakes the thread, so it never looks on a timer.
      if (self.Wait(listenCallers_ > 0 ? 0 : -1, descriptors)) return;
      for (const auto& [port, socket] : listenPorts_) {
        if (self.StopRequested()) break;
        int socketNumber;
        int result;
        while ((result = socket->Accept(socketNumber, 0)) == 1) accepted.emplace_back(socketNumber, port);
        if (result < 0) failed = true;
      }
    }
    for (const auto& [socket, port] : accepted) {
      // Broken clients first: an importer that closes them on the notice frees their slots.
      ReportCloseNotices();
      Place(socket, port);
    }
    accepted.clear();
    ReportCloseNotices();
    // The listen socket stays readable while the connection waits: looking again at once would
    // only spin until a descriptor frees.
    if (failed && self.Pause(kAcceptPauseMs)) return;
  }
}

std::optional<int> ServerCore::TakeSlot(int socket, unsigned listenPort) {
  win32::MutexLock hold(serverLock_);
  Slot* slot = nullptr;
  std::size_t index = 0;
  for (; index < slots_.size(); ++index) {
    if (slots_[index]->connection->Status() == WK_CLOSED) {
      slot = slots_[index].get();
      break;
    }
  }
  if (slot == nullptr && slots_.size() < largestSlotCount_) {
    auto created = std::make_unique<Slot>();
    created->connection = std::make_unique<Connection>(framing_, sendRingSize_, receiveQueueSize_);
    if (newConnectionHook_) newConnectionHook_(*created->connection);
    slot = slots_.emplace_back(std::move(created)).get();
  }
  if (slot == nullptr) return std::nullopt;
  const int id = ++lastClientId_;
  clients_[id] = index;
  Connection& connection = *slot->connection;
  connection.SetId(id);
  connection.ResetTransmissionInfo();
  connection.Socket().SetDumpFlag(dumpFlag_);
  connection.Attach(socket, listenPort);
  connection.SetOwner(this, listenPort);
  slot->receiveTask = dispatcher_->AddTask(TaskKind::Receive, connection);
  slot->sendTask = dispatcher_->AddTask(TaskKind::Send, connection);
  return id;
}

bool ServerCore::ReclaimBroken() {
  std::vector<Connection*> connected;  // and broken
  {
    win32::MutexLock hold(serverLock_);
    for (const auto& slot : slots_) {
      if (slot->connection->Status() != WK_CLOSED) connected.push_back(slot->connection.get());
    }
  }
  // Slots live as long as the server, and only this thread attaches them.
  for (Connection* connection : connected) {
    if (connection->Status() == WK_CONNECTED) {
      if (!connection->PeerGone()) continue;
      // What the peer sent before it went is queued for the importer, as its worker would. The
      // pass waits for one that another thread (the worker, a polling importer) has under way:
      // skipped, the break would be seen only after this client had been turned away.
      connection->ReceivePass();
    }
    // Its worker may have seen the break and not given the notice yet: once only, either way.
    if (connection->Status() == WK_DISCONNECTED) connection->GiveCloseNotice(connection->Generation());
  }
  return ReportCloseNotices() > 0;
}

void ServerCore::Place(int socket, unsigned listenPort) {
  std::optional<int> id = TakeSlot(socket, listenPort);
  // Every slot holds a client: those whose peer has gone, but whose worker has not noticed
  // yet, are reported now, so an importer that closes them frees their slots for this one.
  if (!id && ReclaimBroken()) id = TakeSlot(socket, listenPort);
  if (!id) {
    // No free slot: closed at once, and the importer is not told.
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return;
  }
  Report(*id, listenPort, WK_CONNECTED);
}

void ServerCore::Report(int id, unsigned listenPort, WK_CONNECTSTATUS status) {
  CBStatusFun callback;
  {
    win32::MutexLock hold(callbackLock_);
    callback = callback_;
    if (callback == nullptr || stopping_) return;
    ++callsBegun_;
    callingThread_ = std::this_thread::get_id();
    call_ = {id, listenPort, status};
  }
  // Called with no lock held: the callback may call any method of the server, this one's
  // SetCBStatusFun included.
  callback(id, listenPort, status);
  {
    win32::MutexLock hold(callbackLock_);
    ++callsEnded_;
    callingThread_ = std::thread::id();
  }
  callEnded_.notify_all();
}

std::size_t ServerCore::ReportCloseNotices() {
  std::vector<std::pair<int, unsigned>> waiting;
  {
    win32::MutexLock hold(noticeLock_);
    waiting.swap(notices_);
  }
  for (const auto& [id, port] : waiting) {
    {
      // Whichever task saw the break, both end now.
      win32::MutexLock hold(serverLock_);
      if (const Slot* slot = Find(id)) WakeTasks(*slot);
    }
    Report(id, port, WK_DISCONNECTED);
  }
  return waiting.size();
}

}  // namespace wirekit
