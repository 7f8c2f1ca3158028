#pragma once
// The update engine's fixture: an installation with its download folder, a loopback HTTP server
// serving the folder "served", the dialog's side of the engine recording every event and notice,
// and the manual clock the worker's naps run on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FileDigest.h"
#include "InstallationTest.h"
#include "LoopbackServer.h"
#include "PatchWarden/InstallerStart.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/UpdateEngine.h"
#include "TestSupport/ManualClock.h"
#include "Win32/Clock.h"
#include "Win32/Mutex.h"

namespace patchwarden_test {

using namespace patchwarden;
namespace fs = std::filesystem;

// The dialog's side of the engine: keeps every event with the tick it was recorded at, and
// every notice asked for.
class RecordingHost final : public UpdateEngineHost {
 public:
  struct Event {
    std::int64_t tick;
    std::string text;
  };
  void AddEvent(const std::string& text) override {
    {
      win32::MutexLock lock(mutex_);
      events_.push_back({static_cast<std::int64_t>(GetTickCount64()), text});
    }
    if (onEvent) onEvent(text);
  }
  bool SaveConfig() override {
    Note("SaveConfig");
    return true;
  }
  bool NoticeAskDownload(const std::string&) override {
    Note("NoticeAskDownload");
    return true;
  }
  void NoticeDownloading() override {
    Note("NoticeDownloading");
    if (onDownloading) onDownloading();
  }
  void NoticeDownloadDone(bool ask) override { Note(ask ? "NoticeDownloadDone ask" : "NoticeDownloadDone"); }
  void ShowBalloon(const std::string& title, const std::string& text) override { Note("Balloon " + title + "|" + text); }
  void RemoveTrayIcon() override { Note("RemoveTrayIcon"); }
  void ShowVersions(const std::string& product, const std::string& current, const std::string& target) override {
    Note("Versions " + product + " " + current + " " + target);
  }
  void PrepareProgress() override { Note("PrepareProgress"); }
  void StartProgressTimer() override { Note("StartProgressTimer"); }
  void BringToForeground() override { Note("BringToForeground"); }
  void AwaitApplicationEnd() override { Note("AwaitApplicationEnd"); }

  // Ticks of the events that begin with `prefix`.
  std::vector<std::int64_t> TicksOf(const std::string& prefix) {
    win32::MutexLock lock(mutex_);
    std::vector<std::int64_t> ticks;
    for (const Event& e : events_) {
      if (e.text.rfind(prefix, 0) == 0) ticks.push_back(e.tick);
    }
    return ticks;
  }
  bool HasEventStarting(const std::string& prefix) { return !TicksOf(prefix).empty(); }
  // Every event, one a line: what a failing case prints.
  std::string Events() {
    win32::MutexLock lock(mutex_);
    std::string all;
    for (const Event& e : events_) all += e.text + "\n";
    return all;
  }
  int Notices(const std::string& notice) {
    win32::MutexLock lock(mutex_);
    return static_cast<int>(std::count(notices_.begin(), notices_.end(), notice));
  }
  // Called at each downloading notice, on the worker's thread: an installer's transfer begins.
  std::function<void()> onDownloading;
  // Called with each event after it was kept (the dialog's log, where a case needs the file).
  std::function<void(const std::string&)> onEvent;

  void Clear() {
    win32::MutexLock lock(mutex_);
    events_.clear();
    notices_.clear();
  }

 private:
  void Note(const std::string& notice) {
    win32::MutexLock lock(mutex_);
    notices_.push_back(notice);
  }
  win32::Mutex mutex_;
  std::vector<Event> events_;
  std::vector<std::string> notices_;
};

inline constexpr char kInstaller[] = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n";

class EngineTest : public InstallationTest {
 protected:
  void SetUp() override {
    InstallationTest::SetUp();
    WriteFile("sys/Version.ini", "[SYSTEM]\r\nProductID=TestProduct\r\nVersion=1.2.0\r\n");
    fs::create_directories(GetDownloadFolder());
    fs::create_directories("served");
    server_ = std::make_unique<LoopbackServer>(PATCHWARDEN_HTTP_SERVER, fs::absolute("served"));
    ASSERT_NE(server_->port(), 0);
    tray_[kBalloonTitle] = "title";
    tray_[kBalloonControlFileError] = "script failed";
    tray_[kMessageTitle] = "Update";
    tray_[kMessageUpgradeVersion] = "Install version";
    tray_[kMessageCloseQvt] = "Close the terminal first";
  }
  void TearDown() override {
    engine_.reset();
    InstallationTest::TearDown();
  }

  std::string Url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + "/" + name;
  }
  std::string Download(const std::string& name) const { return GetDownloadFolder() + name; }

  // An HTTP source whose control script is `script`, checked every `interval` seconds.
  VersionCheckEntry& AddEntry(const std::string& script, std::int32_t interval) {
    VersionCheckEntry entry;
    entry.url = Url(script);
    entry.controlScript = script;
    entry.localControlScript = Download(std::to_string(entries_.size()) + "_" + script);
    entry.configuredInterval = static_cast<std::uint32_t>(interval);
    entry.checkInterval = interval;
    entry.retryInterval = 1800;
    entry.retryPower = 8;
    entries_.push_back(entry);
    return entries_.back();
  }
  // Serves a control script for version `remote` whose installer is "served/<installer>".
  void ServeScript(const std::string& name, const std::string& remote, const std::string& extra,
                   const std::string& installerUrl, const std::string& md5Attribute = {}) {
    WriteFile("served/" + name,
              "<update version='1.0'><local_target file='../sys/Version.ini' section='SYSTEM' key='Version'/>"
              "<remote_target version='" + remote + "' " + extra + "/>" +
                  "<http_download_execute check_running_map_file='QVT' url='" + installerUrl + "' " + md5Attribute +
                  "/></update>");
  }
  std::string Md5Attribute(const std::string& path) { return "md5='" + Md5Of(path) + "'"; }

  void MakeEngine() { engine_ = std::make_unique<CUpdateEngine>(host_, entries_, tray_, GetInstallationLayout()); }
  void StartEngine() {
    MakeEngine();
    start_ = static_cast<std::int64_t>(GetTickCount64());
    engine_->Start();
    clock_.AwaitWaiters(1);
  }
  // Moves the manual time on and waits until the worker naps again, having seen it.
  void Step(std::int64_t ms) {
    clock_.Advance(ms);
    clock_.AwaitWaitersLooked();
  }
  // Moves on to `targetMs` after the start in one jump, then a millisecond at a time, each time
  // waiting until the worker has looked at the clock (or finished what it woke for and sleeps
  // again), until the events beginning with `prefix` number `count`.
  void RunUntil(std::int64_t targetMs, const std::string& prefix, std::size_t count) {
    const std::int64_t now = static_cast<std::int64_t>(GetTickCount64()) - start_;
    if (targetMs > now) Step(targetMs - now);
    for (int step = 0; step < 100 && host_.TicksOf(prefix).size() < count; ++step) Step(1);
  }
  std::vector<std::int64_t> TicksFromStart(const std::string& prefix) {
    std::vector<std::int64_t> ticks = host_.TicksOf(prefix);
    for (std::int64_t& t : ticks) t -= start_;
    return ticks;
  }
  VersionCheckEntry Entry(std::size_t i) { return engine_->EntrySnapshot(i); }

  testing_support::ManualClock clock_;
  std::unique_ptr<LoopbackServer> server_;
  RecordingHost host_;
  std::vector<VersionCheckEntry> entries_;
  TrayTexts tray_;
  std::unique_ptr<CUpdateEngine> engine_;
  std::int64_t start_ = 0;
};

}  // namespace patchwarden_test
