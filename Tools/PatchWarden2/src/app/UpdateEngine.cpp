/*
 * Runs one worker thread that checks the entries in turn. Each due check fetches the entry's
 * control script over http or ftp, reads it, deletes it, and lets DecideUpdate choose a step:
 * remove an installed installer, offer a downloaded one, or ask and then download a new one with
 * an md5 check. The entries live in m_entries under m_entriesLock, because the dialog reads and
 * saves them. m_stop and m_installState change under m_stopMutex and are signalled on
 * m_stopChanged, so a wait wakes on a stop or on the user's answer. The atomic m_installGate lets
 * only one installer question or start run at a time, and Stop must end the worker before the
 * engine goes.
 */
#include "PatchWarden/UpdateEngine.h"

#include <algorithm>
#include <cstdarg>

#include "Afx/CString.h"
#include "Afx/CWnd.h"
#include "PatchWarden/InstallerStart.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/InstallationFiles.h"
#include "PatchWarden/LocalTarget.h"
#include "PatchWarden/Numbers.h"
#include "PatchWarden/QuestionPlace.h"
#include "Win32/Clock.h"
#include "Win32/Instance.h"

namespace patchwarden {
namespace {

// The event (with the script's path) of a script that is refused; null for one that is taken.
const char* RefusalEvent(ScriptReading reading) {
  // Each refused reading maps to an event format that takes the script's path. The two accepted
  // readings give null, so ParseControlScript goes on.
  switch (reading) {
    case ScriptReading::kXmlError: return "ParseControlScript XML error(%s)";
    case ScriptReading::kVersionError: return "Load XML version error(%s)";
    case ScriptReading::kTargetOutside:
      return "ParseControlScript local_target outside the installation, script refused(%s)";
    case ScriptReading::kUnsafeName: return "ParseControlScript installer name not usable, script refused(%s)";
    case ScriptReading::kTargetNotIni:
      return "ParseControlScript local_target not an ini file of the installation, script refused(%s)";
    case ScriptReading::kVersionNotText:
      return "ParseControlScript remote_target version not a version text, script refused(%s)";
    case ScriptReading::kTooLarge: return "ParseControlScript control file too large, script refused(%s)";
    case ScriptReading::kNameNotText:
      return "ParseControlScript check_running_map_file holds a control or direction character, script refused(%s)";
    case ScriptReading::kNoDecision:
    case ScriptReading::kDecide: return nullptr;
  }
  return nullptr;
}

}  // namespace

// m_entryCount and m_scripts are computed from m_entries after it was moved in, which relies on
// the members being declared in that order. The downloader's reporter sends its texts to the log
// and its start to NoticeDownloading, and its waits go through Nap, so a stop also ends them.
CUpdateEngine::CUpdateEngine(UpdateEngineHost& host, std::vector<VersionCheckEntry> entries, TrayTexts trayTexts,
                             InstallationLayout layout)
    : m_host(host),
      m_entries(std::move(entries)),
      m_entryCount(m_entries.size()),
      m_trayTexts(std::move(trayTexts)),
      m_layout(std::move(layout)),
      m_scripts(m_entryCount),
      m_downloader(DownloadReporter{[this](const std::string& text) { m_host.AddEvent(text); },
                                    [this] { m_host.NoticeDownloading(); },
                                    [this](std::int64_t milliseconds) { return Nap(milliseconds); }}) {}

// Stopping here keeps the worker thread from outliving the object it works on.
CUpdateEngine::~CUpdateEngine() { Stop(); }

void CUpdateEngine::Start() {
  // A second Start does nothing while the worker exists. Stop joins the thread, which makes it
  // non-joinable, so Start works again after a Stop.
  if (m_worker.joinable()) return;
  {
    win32::MutexLock lock(m_stopMutex);
    m_stop = false;
  }
  m_worker = std::thread([this] { CheckThreadProc(); });
}

// The flag is set under the mutex before notifying, so a waiter that is between its check and its
// wait still sees it.
void CUpdateEngine::Stop() {
  {
    win32::MutexLock lock(m_stopMutex);
    m_stop = true;
  }
  m_stopChanged.notify_all();
  m_downloader.RequestStop();  // a running transfer ends at its next progress report
  if (m_worker.joinable()) m_worker.join();
}

// With a predicate that is never ready, this returns false only when a stop arrives, and true once
// the whole time has passed.
bool CUpdateEngine::Nap(std::int64_t milliseconds) { return WaitFor([] { return false; }, milliseconds); }

bool CUpdateEngine::WaitFor(const std::function<bool()>& ready, std::int64_t milliseconds) {
  win32::Clock& clock = win32::CurrentClock();
  win32::MutexLock lock(m_stopMutex);
  // kNoLimit gives a deadline far away, and a negative time counts as 0. For example, 1500 ms
  // gives now + 1'500'000'000 ns.
  const std::int64_t deadline = milliseconds == kNoLimit
                                    ? INT64_MAX / 2
                                    : clock.SteadyNanoseconds() + std::max<std::int64_t>(milliseconds, 0) * 1'000'000;
  win32::WaitUntil(clock, m_stopChanged, m_stopMutex, deadline, [this, &ready] { return m_stop.load() || ready(); });
  // The result reports only whether a stop happened: both a timeout and the predicate becoming
  // ready give true.
  return !m_stop.load();
}

void CUpdateEngine::ChangeInstallState(InstallState state) {
  {
    win32::MutexLock lock(m_stopMutex);  // a waiter between its look and its wait misses no change
    m_installState = state;
  }
  m_stopChanged.notify_all();
}

void CUpdateEngine::SetInstallState(InstallState state) { ChangeInstallState(state); }

// Formats printf-style into a CString and passes the text to the host's log.
void CUpdateEngine::Event(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  m_host.AddEvent(text.str());
}

VersionCheckEntry CUpdateEngine::CopyEntry(std::size_t index) const {
  win32::MutexLock lock(m_entriesLock);
  return m_entries.at(index);
}

// The snapshot's password is wiped, so copies taken for reading state carry none; only CopyEntry
// keeps it, for the login.
VersionCheckEntry CUpdateEngine::EntrySnapshot(std::size_t index) const {
  VersionCheckEntry snapshot = CopyEntry(index);
  snapshot.password.Wipe();
  return snapshot;
}

void CUpdateEngine::ReadEntries(const std::function<void(const std::vector<VersionCheckEntry>&)>& read) const {
  win32::MutexLock lock(m_entriesLock);
  read(m_entries);
}

void CUpdateEngine::EditEntry(std::size_t index, const std::function<void(VersionCheckEntry&)>& edit) {
  win32::MutexLock lock(m_entriesLock);
  edit(m_entries.at(index));
}

bool CUpdateEngine::AnyInstallerDownloaded() const {
  win32::MutexLock lock(m_entriesLock);
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [](const VersionCheckEntry& entry) { return entry.downloadStatus == kStatusDone; });
}

// Only the record is reset here; the installer file itself is not deleted.
void CUpdateEngine::DropInstaller(std::size_t index) {
  win32::MutexLock lock(m_entriesLock);
  VersionCheckEntry& entry = m_entries[index];
  entry.downloadStatus = kStatusNone;
  entry.downloadedExe.clear();
  entry.downloadedVersion.clear();
  entry.downloadedMd5.clear();
}

void CUpdateEngine::SetCheckInterval(std::size_t index, std::int64_t seconds) {
  win32::MutexLock lock(m_entriesLock);
  // For example, 10'000'000'000 seconds is stored as 2'147'483'647.
  m_entries[index].checkInterval = ClampToInt32(seconds);
}

std::int64_t CUpdateEngine::RetryTimesPower(std::size_t index) {
  win32::MutexLock lock(m_entriesLock);
  const VersionCheckEntry& entry = m_entries[index];
  // The interval is widened to 64 bits before the multiply, so two large 32-bit values cannot
  // overflow. For example, 600 s at power 3 gives 1800 s, unless kMaxWaitSeconds is lower.
  return std::min(static_cast<std::int64_t>(entry.retryInterval) * entry.retryPower, kMaxWaitSeconds);
}

void CUpdateEngine::GiveDownloadDoneNotice(bool askInstall) {
  // Already offered: the notice does nothing a second time.
  if (m_installState.exchange(kInstallDownloaded) == kInstallDownloaded) return;
  m_host.NoticeDownloadDone(askInstall);
}

// The counter is passed as a pointer to member, so one routine serves both failure counts.
void CUpdateEngine::CountFailure(std::size_t index, std::int32_t VersionCheckEntry::*count, TrayText text) {
  bool showBalloon = false;
  {
    win32::MutexLock lock(m_entriesLock);
    VersionCheckEntry& entry = m_entries[index];
    // Example: with showErrorCount 3, the third failure in a row shows the balloon and resets the
    // count. With 0 or less, every failure resets the count and none shows a balloon.
    if (++(entry.*count) >= entry.showErrorCount) {
      showBalloon = entry.showErrorCount > 0;
      entry.*count = 0;
    }
  }
  // The balloon is shown outside the lock, so the host's call never runs while the entries are
  // locked.
  if (showBalloon) m_host.ShowBalloon(m_trayTexts[kBalloonTitle], m_trayTexts[text]);
}

void CUpdateEngine::AnnounceCheck(std::size_t index, const VersionCheckEntry& entry) {
  Event("%s Check idx=%d target_script=%s time_interval=%d", entry.url.empty() ? "Ftp" : "Http", static_cast<int>(index),
        entry.controlScript.c_str(), static_cast<int>(entry.checkInterval));
}

int CUpdateEngine::CheckThreadProc() {
  if (m_entryCount == 0) {
    // With no entries, the worker only naps until stopped. Dividing by 2'000'000 keeps the
    // nanoseconds in WaitFor, after its multiply by 1'000'000, at about INT64_MAX / 2.
    while (Nap(INT64_MAX / 2'000'000)) {
    }
    return 0;
  }
  std::size_t index = 0;
  VersionCheckEntry current = EntrySnapshot(index);
  AnnounceCheck(index, current);
  m_running = true;
  // The first check comes one interval after the start, not at once.
  std::int64_t lastCheck = static_cast<std::int64_t>(GetTickCount64());

  // A finished download recorded in the saved settings is offered again if its file is still
  // there. Otherwise the record is dropped and saved.
  if (current.downloadStatus == kStatusDone) {
    if (InstallerThere(current)) {
      GiveDownloadDoneNotice(current.askInstall);
    } else {
      DropInstaller(index);
      m_host.SaveConfig();
      current = EntrySnapshot(index);
    }
  }

  while (!Stopping()) {
    const std::int64_t now = static_cast<std::int64_t>(GetTickCount64());
    const std::int64_t due = lastCheck + static_cast<std::int64_t>(current.checkInterval) * 1000;
    // While declined, lastCheck stays unchanged, so after a later "yes" a check that is already
    // past due runs at once.
    if (GetInstallState() == kInstallDeclined) {
      // A later "yes" ends the pause at once.
      WaitFor([this] { return GetInstallState() != kInstallDeclined; }, kDeclinedNapMs);
    } else if (now <= due) {
      // Asleep until the check is due: the first tick past it. A "no" meanwhile wakes it.
      WaitFor([this] { return GetInstallState() == kInstallDeclined; }, due + 1 - now);
    } else if (m_installGate) {
      lastCheck = now;
      Nap(kGateNapMs);
    } else {
      CheckEntry(index);
      // Each check moves to the next entry, so with N entries each one is checked every N
      // intervals. A single entry is reread so its new interval takes effect.
      if (m_entryCount >= 2) {
        index = (index + 1) % m_entryCount;
        current = EntrySnapshot(index);
        AnnounceCheck(index, current);
      } else {
        current = EntrySnapshot(index);
      }
      // Time is measured from the start of the check, so the check's own duration counts toward
      // the next interval.
      lastCheck = now;
    }
  }
  m_running = false;
  return 0;
}

bool CUpdateEngine::OpenDownloads(CDownloadFolder& folder) {
  return folder.Open(m_layout, [this](const std::string& text) { m_host.AddEvent(text); });
}

bool CUpdateEngine::InstallerThere(const VersionCheckEntry& entry) {
  CDownloadFolder folder;
  // An empty record counts as no installer, without opening the folder.
  return !entry.downloadedExe.empty() && OpenDownloads(folder) && folder.HoldsFile(NameOf(entry.downloadedExe));
}

void CUpdateEngine::CheckEntry(std::size_t index) {
  // A full copy is taken here, password included, because the ftp login needs it.
  const VersionCheckEntry entry = CopyEntry(index);
  CDownloadFolder folder;
  std::optional<LocalFile> script;
  if (OpenDownloads(folder)) {
    script.emplace(folder.File(NameOf(entry.localControlScript)));
    // The script may carry the installer's password in clear: it stays no longer than it is needed.
    if (!FetchControlScript(entry, *script)) {
      // A failed fetch also removes whatever partial file it left.
      folder.Delete(script->Name());
      script.reset();
    }
  }
  if (Stopping()) return;  // a stop is no failure of the server's
  const char* kind = entry.url.empty() ? "ftp" : "http";
  const std::string& source = entry.url.empty() ? entry.controlScript : entry.url;
  if (!script) {
    Event("Download Control File %s[%s] failed", kind, source.c_str());
    // Only this entry's failure count grows, but a success below resets the count of every entry.
    CountFailure(index, &VersionCheckEntry::controlScriptFailures, kBalloonControlFileError);
    return;
  }
  {
    win32::MutexLock lock(m_entriesLock);
    for (VersionCheckEntry& each : m_entries) each.controlScriptFailures = 0;
  }
  Event("Download Control File %s[%s] successful", kind, source.c_str());
  ParseControlScript(index, folder, *script);
}

bool CUpdateEngine::FetchControlScript(const VersionCheckEntry& entry, LocalFile& local) {
  if (!entry.url.empty()) {
    return m_downloader.DownloadHttp(entry.url, local, kMaxControlScriptBytes, kControlScriptWholeTimeMs);
  }
  // The ports are tried in order, with a kPortNapMs pause after each failure; a stop during the
  // pause ends the loop. An empty port list fails.
  for (const std::int32_t port : entry.ports) {
    const FtpRequest request{entry.host, port, entry.username, entry.password, entry.controlScript,
                             kMaxControlScriptBytes, kControlScriptWholeTimeMs};
    if (m_downloader.DownloadFtp(request, local)) return true;
    if (!Nap(kPortNapMs)) break;
  }
  return false;
}

void CUpdateEngine::ParseControlScript(std::size_t index, const CDownloadFolder& folder, const LocalFile& local) {
  // This is a password-free copy into which ReadControlScript writes the interval settings found
  // in the script.
  VersionCheckEntry timers = EntrySnapshot(index);
  ControlScript script = m_scripts[index];  // a refused script changes nothing
  // The script is read into a copy of the last accepted one, and the file is deleted right after,
  // whatever the reading.
  const ScriptReading reading = ReadControlScript(local, m_layout, &script, &timers);
  folder.Delete(local.Name());
  if (const char* refusal = RefusalEvent(reading)) {
    Event(refusal, local.Path().c_str());
    return;
  }
  // Said once, not at every check while the server keeps writing the same value.
  const std::string where = "ParseControlScript target_script=" + timers.controlScript + " timer_update";
  // Each value is compared with the last accepted script, so only a changed value is logged.
  if (!script.intervalTold.empty() && script.intervalTold != m_scripts[index].intervalTold) {
    Event("%s", MinutesTakenText(where, "time_interval_min", script.intervalTold,
                                 IntervalMinutesOf(script.intervalTold)).c_str());
  }
  if (!script.retryTold.empty() && script.retryTold != m_scripts[index].retryTold) {
    Event("%s", MinutesTakenText(where, "time_retry_min", script.retryTold, RetryMinutesOf(script.retryTold)).c_str());
  }
  if (!script.powerTold.empty() && script.powerTold != m_scripts[index].powerTold) {
    Event("%s", PowerTakenText(where, script.powerTold, RetryPowerOf(script.powerTold)).c_str());
  }
  m_scripts[index] = script;
  {
    win32::MutexLock lock(m_entriesLock);
    VersionCheckEntry& entry = m_entries[index];
    entry.configuredInterval = timers.configuredInterval;  // saved; takes effect at the next start
    entry.retryInterval = timers.retryInterval;
    entry.retryPower = timers.retryPower;
  }
  // kNoDecision keeps the new timers but takes no update step.
  if (reading == ScriptReading::kDecide) UpdateFromControlScript(index, folder);
}

void CUpdateEngine::UpdateFromControlScript(std::size_t index, const CDownloadFolder& folder) {
  const ControlScript& script = m_scripts[index];
  const VersionCheckEntry entry = EntrySnapshot(index);
  const Decision decision = Decide(index, entry, script, folder);
  switch (decision.step) {
    case Decision::kRemoveInstalled:
      RemoveInstalled(index, entry, folder);
      return;
    case Decision::kOfferDownloaded:
      SetCheckInterval(index, RetryTimesPower(index));
      GiveDownloadDoneNotice(entry.askInstall);
      return;
    case Decision::kNothing:
      return;
    case Decision::kDownload:
      break;
  }
  if (AwaitDownloadAnswer(index, entry, script, decision)) FetchInstaller(index, entry, script, folder);
}

Decision CUpdateEngine::Decide(std::size_t index, const VersionCheckEntry& entry, const ControlScript& script,
                               const CDownloadFolder& folder) {
  // Without a local target, the local version is empty. It then differs from any non-empty remote
  // version, which leads to a download.
  const std::string localVersion =
      script.localTarget.empty()
          ? std::string()
          : ReadIniValueBelow(m_layout.installation, script.localTarget, script.localSection, script.localKey);
  Event("LocalVersion=%s RemoteVersion=%s QVTCheckVersion=%s LocalFile=%s RemoveFile=%s", localVersion.c_str(),
        script.remoteVersion.c_str(), script.versionSwitchText.c_str(), script.ftpLocalPath.c_str(),
        script.ftpRemotePath.c_str());
  m_host.ShowVersions(script.mapName, localVersion, script.remoteVersion);
  // The check interval drops to the retry interval first; the steps below may lengthen it again.
  SetCheckInterval(index, entry.retryInterval);

  DecisionInput in;
  in.entryStatus = entry.downloadStatus;
  in.localVersion = localVersion;
  in.remoteVersion = script.remoteVersion;
  in.downloadedVersion = entry.downloadedVersion;
  in.installerFileExists = folder.HoldsFile(NameOf(entry.downloadedExe));
  in.httpInstallerExists = folder.HoldsFile(NameOf(script.httpLocalPath));
  in.autoRun = script.autoRun;
  in.installState = GetInstallState();
  return DecideUpdate(in);
}

// The tray icon goes, the named installer file is deleted, the record is dropped and saved, the
// next check moves to retry times power, and the state returns to idle.
void CUpdateEngine::RemoveInstalled(std::size_t index, const VersionCheckEntry& entry, const CDownloadFolder& folder) {
  m_host.RemoveTrayIcon();
  const std::string installer = NameOf(entry.downloadedExe);
  if (!installer.empty()) {
    folder.Delete(installer);
    Event("Version %s is installed: installer %s deleted", entry.downloadedVersion.c_str(),
          entry.downloadedExe.c_str());
  }
  DropInstaller(index);
  m_host.SaveConfig();
  SetCheckInterval(index, RetryTimesPower(index));
  m_installState = kInstallIdle;
}

bool CUpdateEngine::AwaitDownloadAnswer(std::size_t index, const VersionCheckEntry& entry, const ControlScript& script,
                                        const Decision& decision) {
  // This is the state before this decision, or idle when the record is dropped. It is restored if
  // nobody can be asked, and it decides whether the downloading notice is given.
  const InstallState stateBefore = decision.dropInstaller ? kInstallIdle : GetInstallState();
  if (decision.dropInstaller) {
    // The target changed or the installer is gone: a new one is fetched.
    if (!SameVersion(entry.downloadedVersion, script.remoteVersion)) m_host.RemoveTrayIcon();
    DropInstaller(index);
    m_host.SaveConfig();
    m_installState = kInstallIdle;
  }
  m_host.PrepareProgress();
  if (decision.ask) {
    m_installState = kInstallAsking;
    if (!m_host.NoticeAskDownload(script.remoteVersion)) {
      // Nobody could answer: nothing is downloaded, and the next check asks again.
      m_installState = stateBefore;
      Event("Download of version %s waits for the user's yes: nobody can be asked, next check in %d s",
            script.remoteVersion.c_str(), static_cast<int>(EntrySnapshot(index).checkInterval));
      return false;
    }
    // A "no" keeps the worker here until a later "yes"; the answer wakes it.
    if (!WaitFor([this] { return GetInstallState() >= kInstallAccepted; })) return false;
  } else {
    m_installState = kInstallAccepted;
  }
  // The downloading notice is given only when the script does not say autoRun and the state before
  // was idle or downloaded.
  if (!script.autoRun && (stateBefore == kInstallIdle || stateBefore == kInstallDownloaded)) m_host.NoticeDownloading();
  {
    win32::MutexLock lock(m_entriesLock);
    VersionCheckEntry& target = m_entries[index];
    // The record shows downloading, with no installer, before the transfer starts; a stop leaves
    // it like this.
    target.downloadStatus = kStatusDownloading;
    target.downloadedExe.clear();
    target.downloadedVersion.clear();
    target.downloadedMd5.clear();
  }
  m_host.StartProgressTimer();
  // Set before the transfer; while it is true, the progress view shows the waiting state.
  m_downloader.m_waitingForConnection = true;
  return true;
}

void CUpdateEngine::FetchInstaller(std::size_t index, const VersionCheckEntry& entry, const ControlScript& script,
                                   const CDownloadFolder& folder) {
  // An http url in the script takes precedence over ftp.
  const bool http = !script.httpUrl.empty();
  const char* kind = http ? "http" : "ftp";
  const std::string& source = http ? script.httpUrl : script.ftpRemotePath;
  const std::optional<LocalFile> installer = DownloadInstaller(script, folder);
  if (Stopping()) return;  // the partial file and its record stay for the next start
  if (!installer) {
    {
      win32::MutexLock lock(m_entriesLock);
      // A failed download is marked, counted toward the balloon and saved.
      m_entries[index].downloadStatus = kStatusFailed;
    }
    Event("Download Install Shield %s[%s] failed", kind, source.c_str());
    CountFailure(index, &VersionCheckEntry::installerFailures, kBalloonInstallerError);
    m_host.SaveConfig();
    return;
  }
  {
    win32::MutexLock lock(m_entriesLock);
    VersionCheckEntry& target = m_entries[index];
    target.installerFailures = 0;
    target.downloadStatus = kStatusDone;
    // The record keeps the full path; later checks use NameOf to get the name within the folder
    // back.
    target.downloadedExe = installer->Path();
    // The application to wait for before installing comes from the script.
    target.checkRunningMapFile = script.mapName;
    target.downloadedVersion = script.remoteVersion;
    target.downloadedMd5 = script.installerMd5;
  }
  // Written only into an ini file of its own, reached with no link, as it is at this moment.
  if (script.versionFileSwitch && !script.localTarget.empty()) {
    WriteIniString(m_layout.installation, script.localTarget, script.localSection, "TargetVersion",
                   script.remoteVersion);
  }
  Event("Download Install Shield %s[%s] successful", kind, source.c_str());
  if (script.installerMd5.empty()) {
    Event("Install Shield %s not verified: the control script states no md5", source.c_str());
  }
  GiveDownloadDoneNotice(entry.askInstall);
  SetCheckInterval(index, RetryTimesPower(index));
  m_host.SaveConfig();
}

std::optional<LocalFile> CUpdateEngine::DownloadInstaller(const ControlScript& script, const CDownloadFolder& folder) {
  bool downloaded = false;
  std::optional<LocalFile> local;
  // If the script names neither an http url nor an ftp remote path, nothing is downloaded and the
  // result is empty.
  if (!script.httpUrl.empty()) {
    local.emplace(folder.File(NameOf(script.httpLocalPath)));
    downloaded = m_downloader.DownloadHttp(script.httpUrl, *local);
  } else if (!script.ftpRemotePath.empty()) {
    local.emplace(folder.File(NameOf(script.ftpLocalPath)));
    for (const std::int32_t port : script.ftpPorts) {
      downloaded = m_downloader.DownloadFtp(
          FtpRequest{script.ftpHost, port, script.ftpUser, script.ftpPassword, script.ftpRemotePath}, *local);
      if (downloaded) break;
      // After a failed port, the progress view goes back to waiting.
      m_downloader.m_waitingForConnection = true;
      if (!Nap(kPortNapMs)) break;
    }
  }
  // A file that is not the one the script stated is no download: it goes, with its record.
  if (downloaded && !script.installerMd5.empty() && !FileMatchesMd5(*local, script.installerMd5)) {
    Event("Install Shield %s does not match its md5 %s, deleted", local->Path().c_str(), script.installerMd5.c_str());
    folder.Delete(local->Name());
    downloaded = false;
  }
  if (!downloaded) local.reset();
  return local;
}

// The answer wakes a worker waiting in AwaitDownloadAnswer or in the declined pause.
void CUpdateEngine::AnswerDownloadQuestion(bool yes) { ChangeInstallState(yes ? kInstallAccepted : kInstallDeclined); }

void CUpdateEngine::RunInstallers(bool confirm) {
  std::vector<VersionCheckEntry> entries;
  // Snapshots are taken first, so no lock is held while a box is up.
  for (std::size_t index = 0; index < m_entryCount; ++index) entries.push_back(EntrySnapshot(index));
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const VersionCheckEntry& entry = entries[index];
    if (entry.downloadStatus != kStatusDone) continue;
    // exchange returns the previous value: true means someone else holds the gate, so the window
    // is brought forward and this entry is skipped.
    if (m_installGate.exchange(true)) {
      m_host.BringToForeground();
      continue;
    }
    if (const AwaitedStart* awaited = Awaited(index)) {
      Event("Install Shield %s waits for %s to end already", entry.downloadedExe.c_str(), awaited->application.c_str());
    } else if ((!confirm || ConfirmInstall(entry)) && !Stopping()) {
      // The gate is held around each entry's start and released after it, whatever the outcome.
      StartOnceEnded(index, entry);
    }
    m_installGate = false;
  }
}

const CUpdateEngine::AwaitedStart* CUpdateEngine::Awaited(std::size_t index) const {
  const auto found = std::find_if(m_awaited.begin(), m_awaited.end(),
                                  [index](const AwaitedStart& start) { return start.index == index; });
  return found == m_awaited.end() ? nullptr : &*found;
}

bool CUpdateEngine::ApplicationRuns(const std::string& application) {
  // An application counts as running while its instance marker is held; an empty name never counts
  // as running.
  return !application.empty() && win32::InstanceMarker::IsHeld(application);
}

// If the application is not running, the installer starts now. Otherwise the application is asked
// to close, or the user is told to close it, and the installer joins m_awaited while the dialog's
// poll timer is started.
void CUpdateEngine::StartOnceEnded(std::size_t index, const VersionCheckEntry& entry) {
  const std::string& application = entry.checkRunningMapFile;
  if (!ApplicationRuns(application)) {
    StartDownloadedInstaller(entry);
    return;
  }
  // The installer replaces what the application runs: it starts once that has ended, then at once.
  if (entry.forceClose) {
    win32::PostToRunningInstance(application, kMsgDirectCloseQvt, 0);
    Event("Install Shield %s waits for %s to end: asked it to close", entry.downloadedExe.c_str(), application.c_str());
  } else {
    Event("Install Shield %s waits for %s to end: the user is told to close it", entry.downloadedExe.c_str(),
          application.c_str());
    if (SomeoneCanAnswer()) {
      MessageBoxA(nullptr, m_trayTexts[kMessageCloseQvt].c_str(), m_trayTexts[kMessageTitle].c_str(),
                  MB_OK | MB_ICONERROR);
    }
    if (Stopping()) return;  // told to close while the box was up
  }
  m_awaited.push_back({index, entry.downloadedExe, application});
  m_host.AwaitApplicationEnd();
}

// An entry is skipped while its application runs or the gate is held. Otherwise it starts only if
// the record still names the same finished installer, and either way it leaves the list. The
// result is true while any entry still waits, which keeps the dialog's timer going.
bool CUpdateEngine::StartAwaitedInstallers() {
  for (auto start = m_awaited.begin(); start != m_awaited.end();) {
    if (ApplicationRuns(start->application) || m_installGate.exchange(true)) {
      ++start;
      continue;
    }
    const VersionCheckEntry entry = EntrySnapshot(start->index);
    // The record may have changed since the wait began, through a new download or a removal.
    if (entry.downloadStatus == kStatusDone && entry.downloadedExe == start->installer) {
      Event("%s has ended: Install Shield %s starts", start->application.c_str(), start->installer.c_str());
      StartDownloadedInstaller(entry);
    } else {
      Event("%s has ended: Install Shield %s is no longer the one to start", start->application.c_str(),
            start->installer.c_str());
    }
    m_installGate = false;
    start = m_awaited.erase(start);
  }
  return !m_awaited.empty();
}

void CUpdateEngine::StartDownloadedInstaller(const VersionCheckEntry& entry) {
  const char* path = entry.downloadedExe.c_str();
  CDownloadFolder folder;
  if (!OpenDownloads(folder)) {
    Event("Install Shield %s not started: no download folder of the user's own", path);
    return;
  }
  const std::string name = NameOf(entry.downloadedExe);
  // StartInstaller checks the file and its md5 before starting it. Each refusal below deletes the
  // file, so the next check finds it missing and Decide fetches it anew.
  const InstallerStart start = StartInstaller(folder.File(name), kInstallerParameters, entry.downloadedMd5);
  switch (start.check) {
    case InstallerCheck::kDigestMismatch:
      // Deleted, so the next check finds it missing and fetches it anew.
      Event("Install Shield %s does not match its md5 %s, deleted and not started", path, entry.downloadedMd5.c_str());
      folder.Delete(name);
      return;
    case InstallerCheck::kNotAFile:
      // Missing, or planted by someone else: gone, so the next check fetches it anew.
      Event("Install Shield %s not started: missing or not a file of its own, deleted", path);
      folder.Delete(name);
      return;
    case InstallerCheck::kOpenToOthers:
      // Anyone may have written it since any check: gone, so the next check fetches it anew.
      Event("Install Shield %s not started: others may write it, deleted", path);
      folder.Delete(name);
      return;
    case InstallerCheck::kVerified:
    case InstallerCheck::kUnverified:
      break;
  }
  if (!start.started) {
    Event("Install Shield %s could not be started", path);
  } else if (start.check == InstallerCheck::kVerified) {
    Event("Install Shield %s started, its md5 verified", path);
  } else {
    Event("Install Shield %s started without verification: no md5 was stated", path);
  }
  // The installer was started through the file it checked rather than by its path, and this case
  // is logged.
  if (start.started && !start.byPath) {
    Event("Install Shield %s started through the file checked, not by its path: a folder on its way is open to "
          "other users, so it cannot name itself",
          path);
  }
}

bool CUpdateEngine::ConfirmInstall(const VersionCheckEntry& entry) {
  // Returning false means a confirmed start does not happen; RunInstallers without confirmation
  // starts it without a box.
  if (!SomeoneCanAnswer()) {
    // Off screen the question's box would wait for ever: the install word starts it without one.
    Event("Install Shield %s waits for the user's yes: nobody can be asked here, the word install starts it",
          entry.downloadedExe.c_str());
    return false;
  }
  m_host.BringToForeground();
  CString question;
  question.Format("%s %s?", m_trayTexts[kMessageUpgradeVersion].c_str(), entry.downloadedVersion.c_str());
  const bool yes = MessageBoxA(nullptr, question.str().c_str(), m_trayTexts[kMessageTitle].c_str(),
                               MB_YESNO | MB_ICONQUESTION) == IDYES;
  if (Stopping()) return false;  // the updater was told to close meanwhile: no answer counts
  Event("Install Shield %s: the user said %s to version %s", entry.downloadedExe.c_str(), yes ? "yes" : "no",
        entry.downloadedVersion.c_str());
  return yes;
}

}  // namespace patchwarden
