#pragma once
// The tool's dialog: asks once, then packs and uploads on a worker thread that reports status,
// progress and its message boxes to the dialog through posted messages.
#include <atomic>
#include <string>
#include <thread>

#include "Afx/AfxWin.h"
#include "LogCourier/Upload.h"

namespace logcourier {

class CLogCourierDlg : public CDialog {
 public:
  static constexpr UINT IDD = 102;
  static constexpr UINT IDC_UPLOAD = 1;
  static constexpr UINT IDC_CLOSE = 2;
  static constexpr UINT IDC_PROGRESS = 1000;
  static constexpr UINT IDC_STATUS = 1001;  // the status line (a static without an id of its own)

  // What the worker shows on the status line.
  enum class Status { Packing, Uploading, Done, Failed };

  explicit CLogCourierDlg(CWnd* pParent = nullptr);
  ~CLogCourierDlg() override;

  // True once the work has ended and the close button is enabled again.
  bool WorkEnded() const { return m_workEnded.load(); }
  // True once the work has ended without an upload.
  bool UploadFailed() const { return m_workEnded.load() && !m_uploaded.load(); }
  const std::string& ArchiveName() const { return m_strArchiveName; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void WriteSystemInfo();
  void BuildArchive();
  bool UploadArchive();

 protected:
  afx_msg LRESULT OnWorkerStatus(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnWorkerProgress(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnWorkerNotice(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnWorkerEnded(WPARAM wParam, LPARAM lParam);
  afx_msg void OnClickedClose();
  DECLARE_MESSAGE_MAP()

 private:
  void UploadThreadProc();
  void PostStatus(Status status);

  CProgressCtrl m_progress;
  std::string m_strArchiveName;
  std::thread m_worker;
  std::atomic<bool> m_workEnded{false};
  std::atomic<bool> m_uploaded{false};
  bool m_started = false;
};

}  // namespace logcourier
