#pragma once
// Dialogs built from templates that are tables in code, with dialog data exchange.
#include <vector>

#include "Afx/AfxModule.h"
#include "Afx/CTime.h"
#include "Afx/CWnd.h"

namespace afx {

// One control of a template: id, window class, text, style and rectangle in dialog units.
struct DialogItem {
  UINT id;
  const char* className;
  const char* text;
  DWORD style;
  int x, y, cx, cy;
  DWORD exStyle = 0;
  // A combo box's list as the template stores it, added before WM_INITDIALOG.
  std::vector<const char*> comboItems = {};
};

// A dialog template. Positions are dialog units of the template's font; texts are in the
// process code page.
struct DialogTemplate {
  UINT id;
  const char* caption;
  DWORD style;
  int x, y, cx, cy;
  const char* fontFace;
  int pointSize;
  std::vector<DialogItem> items;
  // The window class of the dialog itself: a class registered as a copy of the dialog class
  // (null: the dialog class).
  const char* windowClass = nullptr;
};

// Makes a template a resource of a module (the application's by default). False when the
// module has the id already.
bool RegisterDialogTemplate(const DialogTemplate& dialogTemplate, HMODULE module = nullptr);
void UnregisterDialogTemplate(UINT id, HMODULE module);
// The template along the resource search order (see AfxModule.h).
const DialogTemplate* FindDialogTemplate(UINT id);

// Registers a template of the module that defines the object while static data is
// initialised, and drops it when the module goes: one object per template table.
class DialogTemplateRegistration {
 public:
  explicit DialogTemplateRegistration(const DialogTemplate& dialogTemplate)
      : module_(win32::ModuleOfAddress(this)), id_(dialogTemplate.id) {
    registered_ = RegisterDialogTemplate(dialogTemplate, module_);
  }
  ~DialogTemplateRegistration() {
    if (registered_) UnregisterDialogTemplate(id_, module_);
  }
  DialogTemplateRegistration(const DialogTemplateRegistration&) = delete;
  DialogTemplateRegistration& operator=(const DialogTemplateRegistration&) = delete;

 private:
  HMODULE module_;
  UINT id_;
  bool registered_ = false;
};

}  // namespace afx

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}
  // The control the next exchange or validation is about; its handle.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Marks the exchange failed and puts the focus on the last control prepared.
  void Fail();

  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
  BOOL m_bFailed = FALSE;
  HWND m_hWndLastControl = nullptr;
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modal: runs a nested loop until EndDialog; returns its result, or -1 when the dialog could
  // not be made.
  virtual INT_PTR DoModal();
  // Modeless: a child or owned window made from the template.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  // The default push button's id (IDOK unless a BS_DEFPUSHBUTTON says otherwise).
  DWORD GetDefID() const;
  // Dialog units of the template's font to pixels.
  void MapDialogRect(LPRECT lpRect) const;

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Enter, Escape and Tab as a dialog handles them; TRUE when the message was one of those.
  BOOL IsDialogMessage(MSG* pMsg);

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;
  bool IsModalRunning() const { return modalRunning_; }
  int ModalResult() const { return modalResult_; }

 protected:
  void PostNcDestroy() override;
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  // The template the window is made from: m_nIDTemplate along the resource search order.
  virtual const afx::DialogTemplate* FindTemplate() const;
  // A child window of `pParentWnd` made from the template whatever its style says, hidden (a
  // property page inside its sheet).
  BOOL CreateChild(UINT nIDTemplate, CWnd* pParentWnd);
  DECLARE_MESSAGE_MAP()

 private:
  enum class Kind { Modeless, Modal, Child };
  BOOL CreateFromTemplate(CWnd* pParentWnd, Kind kind);

  HFONT templateFont_ = nullptr;
  CSize baseUnits_{0, 0};
  bool modalRunning_ = false;
  bool ended_ = false;
  int modalResult_ = -1;
  void* loop_ = nullptr;  // the QEventLoop of a modal dialog that runs without a script
};

// Dialog data exchange: the save direction reads the control into the value, the other writes
// the value into the control. Numbers are parsed strictly; a bad number shows a message box and
// fails the exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of a group; the value is the index of the checked one, -1 none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// A date-time picker's time (to the second, local time); a picker with no time leaves the value.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
