#pragma once
// The update engine: a worker thread that checks each update source in turn, fetches its control
// script, decides whether the installer must be fetched (asking the user first unless the script
// says not to), fetches it, and, on request from the dialog thread, starts the downloaded
// installers. All waits are naps on the one clock that end as soon as the engine is stopped.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PatchWarden/Config.h"
#include "PatchWarden/ControlScript.h"
#include "PatchWarden/DownloadFolder.h"
#include "PatchWarden/Downloader.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/UpdateDecision.h"
#include "Win32/Mutex.h"
#include "Win32/ThreadAnnotations.h"

namespace patchwarden {

// What the engine asks of the dialog that owns it.
class UpdateEngineHost {
 public:
  virtual ~UpdateEngineHost() = default;
  virtual void AddEvent(const std::string& text) = 0;
  virtual bool SaveConfig() = 0;
  // Puts the download question of `version` where the user can answer it (the answer comes through
  // CUpdateEngine::AnswerDownloadQuestion). False when nobody can be asked (windows drawn off
  // screen): nothing is shown, and whoever started the updater is told that the update waits.
  virtual bool NoticeAskDownload(const std::string& version) = 0;
  virtual void NoticeDownloading() = 0;
  virtual void NoticeDownloadDone(bool askInstall) = 0;
  virtual void ShowBalloon(const std::string& title, const std::string& text) = 0;
  virtual void RemoveTrayIcon() = 0;
  // The information list: product, current version, target version.
  virtual void ShowVersions(const std::string& product, const std::string& current, const std::string& target) = 0;
  // The progress window before a download: install button off, percent 0, percent text empty.
  virtual void PrepareProgress() = 0;
  virtual void StartProgressTimer() = 0;
  virtual void BringToForeground() = 0;
  // An installer waits for the running application to end: CUpdateEngine::StartAwaitedInstallers
  // is to be called on the dialog thread, now and then, until it returns false.
  virtual void AwaitApplicationEnd() = 0;
};

class CUpdateEngine {
 public:
  static constexpr std::int64_t kDeclinedNapMs = 10000;
  static constexpr std::int64_t kGateNapMs = 100;
  static constexpr std::int64_t kPortNapMs = 1000;
  static constexpr char kInstallerParameters[] = "/Upgrade ";

  // The engine owns the source entries from here on: the worker changes them under their lock,
  // and other threads read snapshots or read them in place under it.
  CUpdateEngine(UpdateEngineHost& host, std::vector<VersionCheckEntry> entries, TrayTexts trayTexts,
                InstallationLayout layout);
  ~CUpdateEngine();
  CUpdateEngine(const CUpdateEngine&) = delete;
  CUpdateEngine& operator=(const CUpdateEngine&) = delete;

  // Starts the worker thread; Stop ends its naps and transfers and joins it.
  void Start();
  void Stop();

  // The worker's body; returns 0.
  int CheckThreadProc();
  // Downloads and reads the control script of one entry.
  void CheckEntry(std::size_t index);
  // Reads the control script downloaded as `script` into the download folder `folder`, and deletes it.
  void ParseControlScript(std::size_t index, const CDownloadFolder& folder, const LocalFile& script);
  // The update decision and the installer download.
  void UpdateFromControlScript(std::size_t index, const CDownloadFolder& folder);
  // Dialog thread: starts every downloaded installer, asking first when `confirm`. Where the
  // application an installer replaces runs (its instance is held), the installer waits for its end,
  // the application asked to close (check_force_close_tqn) or the user told to close it; then it
  // starts without a further word (StartAwaitedInstallers). Each step is in the log.
  void RunInstallers(bool confirm);
  // Dialog thread: starts the waiting installers whose application has ended; true while some wait.
  bool StartAwaitedInstallers();
  // The install question; true for the user's yes, given while the updater was not told to close.
  bool ConfirmInstall(const VersionCheckEntry& entry);

  // The user's answer to the download question (from the tray or the notice).
  void AnswerDownloadQuestion(bool yes);
  InstallState GetInstallState() const { return static_cast<InstallState>(m_installState.load()); }
  void SetInstallState(InstallState state);
  bool IsRunning() const { return m_running.load(); }
  bool IsGateSignalled() const { return m_installGate.load(); }
  // The install gate for the download question: false when a question or a start is open.
  bool TakeGate() { return !m_installGate.exchange(true); }
  void ReleaseGate() { m_installGate = false; }

  // A copy of one entry without its password (the one copy of that stays with the engine).
  VersionCheckEntry EntrySnapshot(std::size_t index) const EXCLUDES(m_entriesLock);
  // Calls `read` with the entries, under their lock (the saved configuration is built so).
  void ReadEntries(const std::function<void(const std::vector<VersionCheckEntry>&)>& read) const
      EXCLUDES(m_entriesLock);
  // Changes one entry under the lock: a setting changed from outside the worker.
  void EditEntry(std::size_t index, const std::function<void(VersionCheckEntry&)>& edit) EXCLUDES(m_entriesLock);
  bool AnyInstallerDownloaded() const EXCLUDES(m_entriesLock);

  // The running transfer's progress, as the progress window shows it.
  struct Progress {
    double percent;
    bool waitingForConnection;
  };
  Progress DownloadProgress() const {
    return {m_downloader.m_percent.load(), m_downloader.m_waitingForConnection.load()};
  }
  // For tests that stand in for a transfer.
  void SetDownloadPercent(double percent) { m_downloader.m_percent = percent; }

 private:
  // Waits `milliseconds` on the one clock; false when the wait ended on a stop.
  bool Nap(std::int64_t milliseconds);
  // Waits on the one clock until `ready` holds, at most `milliseconds` (none: no limit); false
  // when the wait ended on a stop. A change of the install state wakes it to look again.
  bool WaitFor(const std::function<bool()>& ready, std::int64_t milliseconds = kNoLimit);
  static constexpr std::int64_t kNoLimit = -1;
  // Stores the install state and wakes the worker's wait.
  void ChangeInstallState(InstallState state);
  bool Stopping() const { return m_stop.load(); }
  void Event(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The entry checked next and its wait: "Http Check idx=..." for a source over HTTP, "Ftp Check
  // idx=..." for one over FTP.
  void AnnounceCheck(std::size_t index, const VersionCheckEntry& entry);
  // Status 0, installer path, version and digest emptied.
  void DropInstaller(std::size_t index) EXCLUDES(m_entriesLock);
  void SetCheckInterval(std::size_t index, std::int64_t seconds) EXCLUDES(m_entriesLock);
  // The wait after a download or an installed update: retry interval times power, a day at most.
  std::int64_t RetryTimesPower(std::size_t index) EXCLUDES(m_entriesLock);
  // The worker's own copy of one entry, password included, for the call that needs it.
  VersionCheckEntry CopyEntry(std::size_t index) const EXCLUDES(m_entriesLock);
  void GiveDownloadDoneNotice(bool askInstall);
  // Counts a failure and shows the balloon with `text` when the count reaches the threshold.
  void CountFailure(std::size_t index, std::int32_t VersionCheckEntry::*count, TrayText text)
      EXCLUDES(m_entriesLock);
  // Opens the download folder for one task; its events go to the host.
  bool OpenDownloads(CDownloadFolder& folder);
  // True when the entry's downloaded installer is a file of the user's own in the download folder.
  bool InstallerThere(const VersionCheckEntry& entry);
  bool FetchControlScript(const VersionCheckEntry& entry, LocalFile& local);
  // Reads the installed version (with its event and the versions shown) and decides.
  Decision Decide(std::size_t index, const VersionCheckEntry& entry, const ControlScript& script,
                  const CDownloadFolder& folder);
  void RemoveInstalled(std::size_t index, const VersionCheckEntry& entry, const CDownloadFolder& folder);
  // Asks, when the decision says so, and waits for the answer; false when a stop ended the wait or
  // nobody could be asked.
  bool AwaitDownloadAnswer(std::size_t index, const VersionCheckEntry& entry, const ControlScript& script,
                           const Decision& decision);
  // Downloads the installer and records how it went.
  void FetchInstaller(std::size_t index, const VersionCheckEntry& entry, const ControlScript& script,
                      const CDownloadFolder& folder);
  // The installer downloaded and matching its stated digest; nothing when it is not.
  std::optional<LocalFile> DownloadInstaller(const ControlScript& script, const CDownloadFolder& folder);
  void StartDownloadedInstaller(const VersionCheckEntry& entry);
  // An installer that waits for the application it replaces to end.
  struct AwaitedStart {
    std::size_t index;
    std::string installer;
    std::string application;
  };
  const AwaitedStart* Awaited(std::size_t index) const;
  // The application named so holds its instance (none named: no application to wait for).
  static bool ApplicationRuns(const std::string& application);
  // Starts the entry's installer now, or once the application it replaces has ended.
  void StartOnceEnded(std::size_t index, const VersionCheckEntry& entry);

  UpdateEngineHost& m_host;
  mutable win32::Mutex m_entriesLock;
  std::vector<VersionCheckEntry> m_entries GUARDED_BY(m_entriesLock);
  const std::size_t m_entryCount;  // entries are neither added nor removed
  const TrayTexts m_trayTexts;
  const InstallationLayout m_layout;
  std::vector<ControlScript> m_scripts;  // one per entry; the worker's own
  CDownloader m_downloader;

  std::vector<AwaitedStart> m_awaited;  // dialog thread only
  std::atomic<std::uint8_t> m_installState{kInstallIdle};
  std::atomic<bool> m_installGate{false};  // a question or an installer start is open
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_stop{false};
  win32::Mutex m_stopMutex;  // orders a change against a waiter's look and wait
  std::condition_variable m_stopChanged;
  std::thread m_worker;
};

}  // namespace patchwarden
