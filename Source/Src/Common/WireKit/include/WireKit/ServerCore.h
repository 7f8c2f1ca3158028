#pragma once
// The engine behind every exported server: listen ports served by one accept thread, a slot
// (Connection) per accepted client under a client id, close notices reported through the
// importer's status callback, and a dispatcher whose workers move the bytes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Win32/Mutex.h"
#include "WireKit/ConnectionDispatcher.h"
#include "WireKit/SocketWrap.h"
#include "WireKit/WireKitTypes.h"
#include "WireKit/WorkerThread.h"

namespace wirekit {

class ServerCore final : public ConnectionOwner {
 public:
  // `workerCount` workers move the bytes; 0: one per processor this process may use.
  ServerCore(Framing framing, int largestSlotCount, std::size_t receiveQueueSize, std::size_t sendRingSize,
             int workerCount = 0);
  ~ServerCore();
  ServerCore(const ServerCore&) = delete;
  ServerCore& operator=(const ServerCore&) = delete;

  // Closes the ports, waits for a call of the status callback under way (as SetCallback does;
  // no call begins after it) and stops the accept thread, which calls the callback, then stops
  // the workers' tasks and closes every client. The exported server's destructor stops it
  // before anything of the object goes: the callback may call the server's methods.
  void Stop() EXCLUDES(callbackLock_);

  // Returns once no call of the callback it replaces runs, unless called from within one. A
  // wait of more than 5 s is told in a log line.
  void SetCallback(CBStatusFun callback) EXCLUDES(callbackLock_);
  int Listen(unsigned port);
  void SetInterface(const char* address);
  void SetMaxListenPort(unsigned count);
  void CloseListen(unsigned port);
  void CloseAllListen();

  int CloseClient(int id);
  unsigned long CloseAllClient();
  unsigned long ConnectCount() const;
  int ClientList(std::vector<int>& list) const;
  int IsAlive(int id) const;
  WK_CONNECTSTATUS Status() const { return static_cast<WK_CONNECTSTATUS>(status_.load()); }
  int TransmissionInfo(int id, stTransmission& info) const;
  int AllTransmissionInfo(std::vector<stTransmission>& list) const;
  unsigned long AllReceiveQueueBytes() const;
  int ResetTransmissionInfo(int id);
  void ResetAllTransmissionInfo();
  int PeerInfo(int id, stSocketInfo& info) const;
  void SetDumpFlag(int flag) { dumpFlag_ = flag; }
  int DumpFlag() const { return dumpFlag_.load(); }
  unsigned ConnectListenPort(int id) const;

  // -8 for an unknown id (reads also for a closed connection), or for an id closed during the
  // call, else the connection's result.
  int SendPacket(int id, const unsigned char* payload, int length, const unsigned char* extra, int extraCount);
  int ReadPacket(int id, unsigned char* buffer, int size, int allowedExtra, unsigned char* type);

  const FramingRules& Rules() const { return rules_; }
  // Live receive and send tasks of all connections.
  std::size_t TaskCount() const { return dispatcher_->TaskCount(); }
  // Live tasks of the kind on each worker, in worker order.
  std::vector<int> TaskSpread(TaskKind kind) const { return dispatcher_->TaskSpread(kind); }

  void AddCloseNotice(int id, unsigned listenPort) override;

  // Test seam: runs with the client id in SendPacket and ReadPacket between finding the
  // client's slot and using it, with no lock held. Set before other threads use the server.
  void SetSlotFoundHook(std::function<void(int id)> hook) { slotFoundHook_ = std::move(hook); }
  // Test seam: runs with each connection made for a slot, before its first client is attached,
  // so a test can set the connection's own seams. Set before the first client comes.
  void SetNewConnectionHook(std::function<void(Connection&)> hook) { newConnectionHook_ = std::move(hook); }
  // Test seam: runs on the thread that replaces the status callback, or stops the server, once
  // it waits for a call under way to end. Set before other threads use the server.
  void SetCallbackWaitHook(std::function<void()> hook) { callbackWaitHook_ = std::move(hook); }

 private:
  struct Slot {
    std::unique_ptr<Connection> connection;
    std::atomic<int> receiveTask{-1};
    std::atomic<int> sendTask{-1};
  };
  // The slot of a known id, or null; with the server lock held.
  Slot* Find(int id) const REQUIRES(serverLock_);
  // The slot of a known id and its connection's attach generation, read together under the
  // server lock: the slot outlives the call, but its client may not. Null for an unknown id,
  // or (`openOnly`) one whose connection is closed.
  Slot* FindAttached(int id, bool openOnly, std::uint32_t& generation) EXCLUDES(serverLock_);
  // Runs the slot's receive and send tasks soon (they end when its connection is closed or broken).
  void WakeTasks(const Slot& slot);
  void AcceptLoop(WorkerThread& self);
  // Gives an accepted socket a slot and reports it, or closes it when no slot is free.
  void Place(int socket, unsigned listenPort);
  // A free (or new) slot attached to the socket with its tasks started: the client id.
  std::optional<int> TakeSlot(int socket, unsigned listenPort) EXCLUDES(serverLock_);
  // Reports the connected slots whose peer has gone; true when any notice was reported.
  bool ReclaimBroken() EXCLUDES(serverLock_);
  // Calls the status callback, with no lock held.
  void Report(int id, unsigned listenPort, WK_CONNECTSTATUS status) EXCLUDES(callbackLock_);
  // Waits for the call of the callback under way to end, unless there is none or the caller
  // makes it; `waiter` names the wait in the log line of one that takes long.
  void AwaitCallEnd(const char* waiter) REQUIRES(callbackLock_);
  // Reports the waiting close notices in order: their number.
  std::size_t ReportCloseNotices() EXCLUDES(noticeLock_);

  const Framing framing_;
  const FramingRules& rules_;
  std::unique_ptr<ConnectionDispatcher> dispatcher_;

  win32::Mutex listenLock_;
  std::atomic<int> listenCallers_{0};  // callers waiting for the listen lock
  std::map<unsigned, std::unique_ptr<SocketWrap>> listenPorts_ GUARDED_BY(listenLock_);

  win32::Mutex noticeLock_;
  std::set<int> reported_ GUARDED_BY(noticeLock_);
  std::vector<std::pair<int, unsigned>> notices_ GUARDED_BY(noticeLock_);

  mutable win32::Mutex serverLock_;
  std::atomic<unsigned> largestListenCount_{5};
  int lastClientId_ GUARDED_BY(serverLock_) = -1;
  std::map<int, std::size_t> clients_ GUARDED_BY(serverLock_);  // client id to slot index
  std::vector<std::unique_ptr<Slot>> slots_ GUARDED_BY(serverLock_);
  const std::size_t largestSlotCount_;
  const std::size_t receiveQueueSize_;
  const std::size_t sendRingSize_;

  std::atomic<int> status_{WK_CLOSED};
  std::atomic<int> dumpFlag_{0};
  std::string interface_ GUARDED_BY(listenLock_);

  win32::Mutex callbackLock_;
  CBStatusFun callback_ GUARDED_BY(callbackLock_) = nullptr;
  bool stopping_ GUARDED_BY(callbackLock_) = false;  // no call begins any more
  // Calls of the callback begun and ended, and the thread and arguments of the one under way
  // (they come from the accept thread, one at a time).
  std::uint64_t callsBegun_ GUARDED_BY(callbackLock_) = 0;
  std::uint64_t callsEnded_ GUARDED_BY(callbackLock_) = 0;
  std::thread::id callingThread_ GUARDED_BY(callbackLock_);
  struct Call {
    int id = 0;
    unsigned listenPort = 0;
    WK_CONNECTSTATUS status = WK_CLOSED;
  };
  Call call_ GUARDED_BY(callbackLock_);
  std::condition_variable callEnded_;

  std::function<void(int id)> slotFoundHook_;
  std::function<void()> callbackWaitHook_;
  std::function<void(Connection&)> newConnectionHook_;

  WorkerThread acceptThread_;
};

}  // namespace wirekit
