#pragma once
// A window that shows one HTML document handed to it, for notices. It runs no script, loads
// nothing from the network and reads no file: images, style sheets and frames the document
// names stay empty, and a click on a link goes nowhere. The only address it navigates to is
// "about:blank", which empties it.
#include "Afx/CWnd.h"
#include "Win32/ComStream.h"

// The view's document as the stream load reaches it: IDispatch from GetHtmlDocument, asked for
// IHTMLDocument2 and then for IPersistStreamInit, which empties the page (InitNew) and shows the
// bytes of a stream (Load) as LoadFromString does.
struct IDispatch : IUnknown {
 protected:
  ~IDispatch() = default;
};
using LPDISPATCH = IDispatch*;
struct IHTMLDocument2 : IDispatch {
 protected:
  ~IHTMLDocument2() = default;
};
struct IPersistStreamInit : IUnknown {
  virtual HRESULT InitNew() = 0;
  // Reads the stream from its position to its end. E_FAIL when the view's window is gone.
  virtual HRESULT Load(LPSTREAM pStm) = 0;

 protected:
  ~IPersistStreamInit() = default;
};
extern const IID IID_IDispatch;
extern const IID IID_IHTMLDocument2;
extern const IID IID_IPersistStreamInit;

class CHtmlView : public CWnd {
  DECLARE_DYNAMIC(CHtmlView)

 public:
  static constexpr const char* kClassName = "AfxHtmlView";

  // The class name is ignored: the window is always an HTML view.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr);
  // "about:blank" empties the view; any other address is refused and leaves it as it is.
  void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                 LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
  void Navigate(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0) {
    Navigate2(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
  }
  // Shows a whole document given as bytes, as a stream load of the page does. A charset the
  // document declares (gb2312, gbk, gb18030, big5, utf-8) says how to read its bytes; without one
  // they are in the process code page. FALSE without a window.
  BOOL LoadFromString(const char* page, int length = -1);
  // The document of the page, one reference for the caller; null before the first navigation or
  // without a window.
  LPDISPATCH GetHtmlDocument() const;
  // "about:blank", or empty before the first navigation.
  CString GetLocationURL() const;
};
