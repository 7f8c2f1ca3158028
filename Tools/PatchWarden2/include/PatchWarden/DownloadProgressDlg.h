#pragma once
// The progress window of an installer download: bar, percent, an install button that becomes
// usable when the download is done, and a status text. It asks its owner to install and hides.
#include "Afx/CDialog.h"
#include "Afx/Controls.h"
#include "PatchWarden/ProgressView.h"

namespace patchwarden {

class CDownloadProgressDlg : public CDialog {
 public:
  // Made hidden and centred, owned by `owner`.
  BOOL CreateHidden(CWnd* owner);
  // Before a download: install button off, bar and percent 0.
  void Prepare();
  void Show(const ProgressView& view);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override { ShowWindow(SW_HIDE); }
  afx_msg void OnInstall();
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_owner = nullptr;
};

// The about box.
class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};

}  // namespace patchwarden
