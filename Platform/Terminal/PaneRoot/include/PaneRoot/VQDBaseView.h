#pragma once
// The base of the trading views: the view's current symbol and its link, quote subscriptions
// through the quote hub, the colours it takes from the shared settings, and its settings calls,
// which pass the configuration object through untouched.
#include <vector>

#include "HubClient/QuoteRecords.h"
#include "PaneChrome/JWComVirtualBaseView.h"

class VQDCfgIO2;

class VQDBaseView : public JWComVirtualBaseView {
  DECLARE_DYNAMIC(VQDBaseView)

 public:
  ~VQDBaseView() override;

  // Quote subscriptions of this view (read back through CSymbolRegistry).
  void vRegisterSymbol(std::vector<CSymbolInfo>& symbols);
  void vUnregisterSymbol(std::vector<CSymbolInfo>& symbols);

  // The symbol the view shows, and the announcement of a change to the views of a link group.
  CSymbolInfo GetCurrentSymbol() const { return m_curSymbol; }
  void SetCurrentSymbol(unsigned char market, const CString& symbol);
  void SendChangeSymbol(const CView* sender, unsigned char group);
  // The current symbol's market code and symbol text.
  virtual void GetCurrSymbolInfo(unsigned char& market, CString& code);

  // A quote snapshot of a subscribed symbol; the base does nothing with it.
  virtual void vRecvMemoryRecovery(const CMemoryInfo* info);
  // Takes the colours from the shared settings again and repaints.
  virtual void vChangeCast();
  // The view's settings under `name`: the base keeps none of its own and neither reads nor
  // writes through the configuration object; InitialViewInfo applies the colours.
  virtual void SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index);
  virtual void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                               const CString& extra);

  // Draws the view's name in the name band, after the icon.
  void vDrawViewName(CDC* pDC);

  void OnInitialUpdate() override;
  // Fills the background and, when the name band is shown, paints icon and name.
  void OnDraw(CDC* pDC) override;

  COLORREF m_crBackground;  // the view's background, from the colour settings
  COLORREF m_crViewName;    // the colour of the view's name

 protected:
  VQDBaseView();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  // lParam: a std::vector<CString>* of symbols whose quotes are no longer wanted (the sender's).
  afx_msg LRESULT OnUnregisterInstrument(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CSymbolInfo m_curSymbol;
};
