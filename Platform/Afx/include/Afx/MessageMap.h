#pragma once
// Message maps: each class lists the messages it handles, and a message goes to the first entry
// that matches, looking in the class's own map and then in its bases' maps. The entry macros
// keep MFC's names and handler signatures; adding one is a new macro here and, when the
// message needs it, a default handler in CWnd.
#include <type_traits>

#include "Win32/Messages.h"

class CCmdTarget;

using AFX_PMSGCALL = void (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;             // the message; WM_COMMAND and WM_NOTIFY entries also match nCode and the id
  UINT nCode;                // notification code of WM_COMMAND / WM_NOTIFY entries
  UINT nID;                  // first control or command id
  UINT nLastID;              // last id of the range
  const UINT* pnRegistered;  // a registered message's number, read when a message arrives
  AFX_PMSGCALL pfn;          // null ends the map
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

constexpr UINT CN_COMMAND = 0;  // a command from a menu, an accelerator or a button click
// A control's notification offered back to the control's own object first (message reflection):
// the message is WM_REFLECT_BASE + WM_COMMAND / WM_NOTIFY / WM_DRAWITEM.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

namespace afx_msgmap {
// Calls a handler of the form LRESULT (WPARAM, LPARAM); one that returns nothing gives 0.
template <typename T, typename F>
LRESULT CallWL(T* self, F fn, WPARAM wParam, LPARAM lParam) {
  if constexpr (std::is_void_v<decltype((self->*fn)(wParam, lParam))>) {
    (self->*fn)(wParam, lParam);
    return 0;
  } else {
    return static_cast<LRESULT>((self->*fn)(wParam, lParam));
  }
}
}  // namespace afx_msgmap

#define afx_msg

#define DECLARE_MESSAGE_MAP()                                \
 protected:                                                  \
  static const AFX_MSGMAP* GetThisMessageMap();              \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                             \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }        \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                        \
    using ThisClass [[maybe_unused]] = theClass;                                           \
    using TheBaseClass = baseClass;                                                        \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                  \
      {0, 0, 0, 0, nullptr, nullptr}};                                                     \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                    \
  }

#define AFX_SELF static_cast<ThisClass*>(target_)
#define AFX_HANDLER [](CCmdTarget * target_, UINT message_, WPARAM wParam_, LPARAM lParam_, LRESULT * result_)

// LRESULT OnX(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                      \
  {message, 0, 0, 0, nullptr, AFX_HANDLER {                                                 \
     (void)message_;                                                                        \
     *result_ = afx_msgmap::CallWL(AFX_SELF, memberFxn, wParam_, lParam_);                  \
   }},
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                  \
  {0, 0, 0, 0, &(nMessageVariable), AFX_HANDLER {                                           \
     (void)message_;                                                                        \
     *result_ = afx_msgmap::CallWL(AFX_SELF, memberFxn, wParam_, lParam_);                  \
   }},

// void OnX()
#define ON_COMMAND(id, memberFxn)                                                           \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, AFX_HANDLER { \
     (void)message_; (void)wParam_; (void)lParam_; (void)result_;                          \
     (AFX_SELF->*(memberFxn))();                                                            \
   }},
// void OnX(UINT id)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                             \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, AFX_HANDLER { \
     (void)message_; (void)lParam_; (void)result_;                                          \
     (AFX_SELF->*(memberFxn))(LOWORD(wParam_));                                             \
   }},
// void OnX(): a control's WM_COMMAND notification
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                              \
  {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
   AFX_HANDLER {                                                                            \
     (void)message_; (void)wParam_; (void)lParam_; (void)result_;                           \
     (AFX_SELF->*(memberFxn))();                                                            \
   }},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// void OnX(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                               \
  {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
   AFX_HANDLER {                                                                            \
     (void)message_; (void)wParam_;                                                         \
     *result_ = 0;                                                                          \
     (AFX_SELF->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam_), result_);                 \
   }},

// void OnX(UINT id, NMHDR* pNMHDR, LRESULT* pResult): one handler for a range of controls
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                 \
  {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
   AFX_HANDLER {                                                                            \
     (void)message_;                                                                        \
     *result_ = 0;                                                                          \
     (AFX_SELF->*(memberFxn))(static_cast<UINT>(wParam_), reinterpret_cast<NMHDR*>(lParam_), result_); \
   }},
// void OnX(UINT id): a control's WM_COMMAND notification, for a range of controls
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                \
  {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
   AFX_HANDLER {                                                                            \
     (void)message_; (void)lParam_; (void)result_;                                          \
     (AFX_SELF->*(memberFxn))(LOWORD(wParam_));                                             \
   }},

// Reflected notifications, in the control's own map. wParam_ points to a BOOL "handled" that
// starts TRUE; the _EX forms set it to the handler's answer (FALSE: the parent gets it too).
// void OnX() / BOOL OnX()
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                          \
  {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, nullptr, AFX_HANDLER { \
     (void)message_; (void)wParam_; (void)lParam_; (void)result_;                           \
     (AFX_SELF->*(memberFxn))();                                                            \
   }},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                       \
  {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, nullptr, AFX_HANDLER { \
     (void)message_; (void)lParam_; (void)result_;                                          \
     *reinterpret_cast<BOOL*>(wParam_) = (AFX_SELF->*(memberFxn))();                        \
   }},
// void OnX(NMHDR* pNMHDR, LRESULT* pResult) / BOOL OnX(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                           \
  {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, nullptr, AFX_HANDLER { \
     (void)message_; (void)wParam_;                                                         \
     (AFX_SELF->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam_), result_);                 \
   }},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                        \
  {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, nullptr, AFX_HANDLER { \
     (void)message_;                                                                        \
     *reinterpret_cast<BOOL*>(wParam_) = (AFX_SELF->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam_), result_); \
   }},

// The window messages with their own handler signatures.
#define ON_WM_SIZE()                                                                        \
  {WM_SIZE, 0, 0, 0, nullptr, AFX_HANDLER {                                                 \
     (void)message_; (void)result_;                                                         \
     AFX_SELF->OnSize(static_cast<UINT>(wParam_), GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)); \
   }},
#define ON_WM_PAINT()                                                                       \
  {WM_PAINT, 0, 0, 0, nullptr, AFX_HANDLER {                                                \
     (void)message_; (void)wParam_; (void)lParam_; (void)result_;                           \
     AFX_SELF->OnPaint();                                                                   \
   }},
#define ON_WM_TIMER()                                                                       \
  {WM_TIMER, 0, 0, 0, nullptr, AFX_HANDLER {                                                \
     (void)message_; (void)lParam_; (void)result_;                                          \
     AFX_SELF->OnTimer(static_cast<UINT_PTR>(wParam_));                                     \
   }},
#define ON_WM_DESTROY()                                                                     \
  {WM_DESTROY, 0, 0, 0, nullptr, AFX_HANDLER {                                              \
     (void)message_; (void)wParam_; (void)lParam_; (void)result_;                           \
     AFX_SELF->OnDestroy();                                                                 \
   }},
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor), for every WM_CTLCOLOR* message
#define ON_WM_CTLCOLOR()                                                                    \
  {WM_CTLCOLOR, 0, 0, 0, nullptr, AFX_HANDLER {                                             \
     *result_ = reinterpret_cast<LRESULT>(AFX_SELF->OnCtlColor(                             \
         CDC::FromHandle(reinterpret_cast<HDC>(wParam_)),                                   \
         CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)), message_ - WM_CTLCOLORMSGBOX)); \
   }},
// void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
#define ON_WM_VSCROLL()                                                                     \
  {WM_VSCROLL, 0, 0, 0, nullptr, AFX_HANDLER {                                              \
     (void)message_; (void)result_;                                                         \
     AFX_SELF->OnVScroll(LOWORD(wParam_), static_cast<UINT>(static_cast<short>(HIWORD(wParam_))), \
                         reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)))); \
   }},
#define ON_WM_HSCROLL()                                                                     \
  {WM_HSCROLL, 0, 0, 0, nullptr, AFX_HANDLER {                                              \
     (void)message_; (void)result_;                                                         \
     AFX_SELF->OnHScroll(LOWORD(wParam_), static_cast<UINT>(static_cast<short>(HIWORD(wParam_))), \
                         reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)))); \
   }},
#include "Afx/InputMap.h"
