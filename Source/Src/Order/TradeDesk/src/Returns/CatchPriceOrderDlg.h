#pragma once
// "改价追单": moves a working order to a new price. It cancels the order through the returns list
// that opened it, unless TradeCore holds the order as ended already, and, when the counter's own
// record of the order shows this cancel went through (TradeCore tells which records are), sends a
// new order for what was left, at the price the user chose between the day's limits, and closes
// once the counter has the new order; a refusal of it stays in the status line. An order has one
// chase at a time, and a chase sends at most one new order. Modeless; it deletes itself when its
// window goes.
#include <string>
#include <string_view>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

class COrderRtnDlg;

inline constexpr UINT IDD_CATCH_PRICE_ORDER = 19628;
namespace catch_price_ids {
inline constexpr UINT kOffset = 2073;
inline constexpr UINT kDirection = 2012;
inline constexpr UINT kInstrument = 2011;
inline constexpr UINT kPrice = 2014;
inline constexpr UINT kVolume = 2013;
inline constexpr UINT kBidPrice = 2065;
inline constexpr UINT kBidVolume = 2067;
inline constexpr UINT kUpperLimit = 2076;
inline constexpr UINT kAskPrice = 2066;
inline constexpr UINT kAskVolume = 2068;
inline constexpr UINT kLowerLimit = 2077;
inline constexpr UINT kNewPrice = 2005;
inline constexpr UINT kPriceSpin = 2075;
inline constexpr UINT kStatus = 2078;
}  // namespace catch_price_ids

class CCatchPriceOrderDlg : public CDialog {
 public:
  explicit CCatchPriceOrderDlg(CWnd* pParent);
  ~CCatchPriceOrderDlg() override;

  // The open chase of `order`, or null.
  static CCatchPriceOrderDlg* OpenChaseOf(const CThostFtdcOrderFieldEx& order);

  // Makes the modeless window under the parent given to the constructor.
  BOOL Create();
  using CDialog::Create;
  // Checks the new price and sends the replacement of `nVolume` lots: 1 when it went out, 0 on
  // any failure, told in the status line (or a box on the ma option counter).
  int SendNewOrder(int nVolume);
  // The list that opened the dialog is going: "确认" does nothing from now on; a replacement
  // already under way still goes out.
  void OwnerGone() { m_pRtnDlg = nullptr; }

  // Set by the list between construction and Create.
  int m_bModeless = 0;
  double m_dBidPrice = 0.0;
  double m_dAskPrice = 0.0;
  int m_nBidVolume = 0;
  int m_nAskVolume = 0;
  double m_dUpperLimitPrice = 0.0;  // 0: not known, no bound
  double m_dLowerLimitPrice = 0.0;  // 0: not known, no bound
  double m_dPriceTick = 0.0;
  CString m_strOrderSysID;
  BYTE m_nPricePrecision = 0;
  CThostFtdcOrderFieldEx m_order{};
  COrderRtnDlg* m_pRtnDlg = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg LRESULT OnCatchPriceOrderActionRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCatchPriceOrderRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMemoryRecovery(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CString PriceText(double value) const;
  CString NewPriceText() const;
  void SetStatus(const CString& text);
  // The new price when it is one and lies within the known limits; else false, told in the status line.
  bool ReadNewPrice(double& price);
  // Whether ids name the chased order: an id compared only when both sides have it.
  bool NamesChasedOrder(std::string_view localID, std::string_view sysID) const;
  bool IsChasedOrder(const CThostFtdcOrderFieldEx& order) const;
  // Where the chase stands.
  enum class Chase {
    Ready,            // nothing under way: "确认" starts it
    CancelSent,       // its own cancel went out: the first record that ends the order brings the replacement
    CancelTaken,      // the ma counter took the cancel: its own record of the order's end is awaited
    ReplacementSent,  // the replacement went out: the counter's first word of it is awaited
    Refused,          // the counter refused the replacement: nothing more goes out
  };
  // "确认" works only while nothing is under way: one cancel, and one replacement, at a time.
  void SetChase(Chase chase);
  // Whether TradeCore holds the chased order as ended (filled, cancelled, refused): then no cancel
  // goes out, and the status line says how it ended.
  bool TellOrderEnded();
  // The chase ends without a replacement, and says so: a later end of the order sends nothing.
  void StopChase(const char* logLine, const char* status);
  // TradeCore's wait for the counter's record of the order's end ran out while the chase awaited it.
  void EndUntold();
  // The counter's word of the replacement: taken (the dialog closes) or refused (it says why).
  void ReplacementAnswered(const CThostFtdcOrderFieldEx& replacement);
  void CloseReplaced();

  CEdit m_edtNewPrice;
  CScrollBar m_spinPrice;
  Chase m_chase = Chase::Ready;
  std::string m_replacementLocalID;  // the replacement's, once it went out
};
