#pragma once
// The order-returns list page: one row per order of the trading day with in-cell cancel and chase
// buttons, four status filters, the "刷新" order query, the quote registration of the listed
// instruments through its view, and the selection link to the view's current symbol. The hosting
// view forwards TradeCore's order messages to its entry points and keeps the records.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeCore/TradeCoreRecords.h"
#include "TradeDesk/TradeDeskExport.h"

// Template and controls of the page.
inline constexpr UINT IDD_ORDER_RTN = 19624;
inline constexpr UINT IDC_CMB_RTN_FILTER = 2030;
inline constexpr UINT IDC_BTN_RTN_CANCELALL = 2031;
inline constexpr UINT IDC_BTN_RTN_REFRESH = 2032;
inline constexpr UINT IDC_BTN_RTN_EXPORT = 2033;
inline constexpr UINT IDC_LST_RTN_ORDERS = 2034;
inline constexpr UINT IDC_RDO_RTN_ALL = 2102;
inline constexpr UINT IDC_RDO_RTN_PENDING = 2103;
inline constexpr UINT IDC_RDO_RTN_TRADED = 2104;
inline constexpr UINT IDC_RDO_RTN_CANCELLED = 2105;

// The radio group's value: which orders a refresh shows.
enum OrderRtnFilter : int {
  ORF_ALL = 0,
  ORF_PENDING = 1,    // '3' only
  ORF_TRADED = 2,     // '0', '1', '2'
  ORF_CANCELLED = 3,  // '5', '2'
};

// Column indexes of the list.
namespace order_rtn_columns {
inline constexpr int kAction = 0;
inline constexpr int kOrderSysID = 1;
inline constexpr int kInstrument = 2;
inline constexpr int kStatus = 3;
inline constexpr int kDirection = 4;
inline constexpr int kOffset = 5;
inline constexpr int kLimitPrice = 6;
inline constexpr int kVolumeOriginal = 7;
inline constexpr int kVolumeTotal = 8;
inline constexpr int kVolumeTraded = 9;
inline constexpr int kStatusMsg = 10;
inline constexpr int kOrderLocalID = 11;
inline constexpr int kInsertTime = 12;
inline constexpr int kInsertDate = 13;
inline constexpr int kHedge = 14;
inline constexpr int kExchange = 15;
inline constexpr int kTrigger = 16;
inline constexpr int kCount = 17;
}  // namespace order_rtn_columns

namespace tradedesk {
class KnownOrders;
struct KnownRow;
class ReturnRows;
namespace returns {
struct OrderVolumes;
struct ShownFill;
}  // namespace returns
}  // namespace tradedesk
class CCatchPriceOrderDlg;
class K9Format;

class TRADEDESK_EXPORT COrderRtnDlg : public CDialog {
 public:
  // `pView` hosts the page and is its parent; a VQDBaseView for the selection link.
  explicit COrderRtnDlg(CWnd* pView);
  ~COrderRtnDlg() override;

  // Creates the page's window under its view and shows it; false when it could not be made.
  BOOL CreateDlg();
  virtual void SetOwnerWnd(CWnd* pOwner);
  CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }

  // Rows from the orders (sorted in place by OrderSysID, descending), appended after the rows
  // there are; lock and unlock orders of the stock-option counter (408, 409) get none.
  void FillOrderRows(std::vector<CThostFtdcOrderFieldEx>& orders);
  static CString GetHedgeFlagText(char cHedgeFlag);

  // Live updates, one per message of TradeCore; the records stay the caller's.
  void OnOrderInsertReq(const CThostFtdcInputOrderFieldEx* pOrder);
  void OnOrderInsertRsp(const CThostFtdcInputOrderFieldEx* pOrder, const CThostFtdcRspInfoFieldEx* pRsp);
  void OnAmericaOptExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx* pExec);
  void OnAmericaOptExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx* pExec,
                                 const CThostFtdcRspInfoFieldEx* pRsp);
  void OnAmericaOptExecCancelReq(const CThostFtdcAmericaOptionsExecuteFieldEx* pExec);
  void OnAmericaOptExecCancelRsp(const CThostFtdcAmericaOptionsExecuteFieldEx* pExec,
                                 const CThostFtdcRspInfoFieldEx* pRsp);
  void OnOrderActionReq(const CThostFtdcInputOrderActionFieldEx* pAction);
  void OnOrderActionRsp(const CThostFtdcInputOrderActionFieldEx* pAction, const CThostFtdcRspInfoFieldEx* pRsp);
  void OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder);
  void OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade);

  // The row of an order: by local id (column 11); or by OrderSysID (column 1, when it is longer
  // than 3 characters) and then by local id. The upper row when several hold it; -1 when none.
  int FindRowByLocalID(const CString& strLocalID) const;
  int FindRowByOrder(const CString& strLocalID, const CString& strSysID) const;

  // Rebuilds the rows from TradeCore's order list through the filter.
  void RefreshOrderList();
  // After a new trading login: the offset column's width by counter, then a refresh.
  void OnCleanOrderUIData();
  // Names the orders' instruments to the view for quotes and asks the back end for their items.
  void RegisterOrderInstruments(std::vector<CThostFtdcOrderFieldEx>& orders);

  // Sends the cancel of one order, after posting it to the returns lists (WM_ORDERACTIONREQ).
  // True when TradeCore took the request; false when it did not go out: after a refusal posted as
  // WM_ORDERACTIONRSP, or with no trader object, when nothing is posted.
  bool ReqCancelOrder(const CThostFtdcOrderFieldEx* pOrder);
  // Sends the cancel of an American exercise; an order whose instrument is no option id sends nothing.
  void ReqCancelAmericaExec(const CThostFtdcOrderFieldEx* pOrder);
  // Confirms (when the setting asks) and cancels the order of a row.
  void CancelOrderAtRow(int row);
  // The quote values (items 101, 102, 113, 114, 132, 133) the back end has for a symbol.
  std::vector<K9Format> GetQuoteItems(unsigned char market, const CString& symbolID);
  // An open chase dialog of this list has gone.
  void ChaseDialogClosed(CCatchPriceOrderDlg* pDialog);

  CListCtrlEx& GetList() { return m_listOrders; }
  int GetFilter() const { return m_nFilter; }
  const std::vector<CString>& GetInstruments() const { return m_vecInstruments; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnFilterRadio();
  afx_msg void OnSelchangeFilter();
  afx_msg void OnQueryOrders();
  afx_msg LRESULT OnListSelChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCancelAll();
  afx_msg void OnExportCsv();
  afx_msg LRESULT OnListCellButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnListDblClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void SetUpList();
  // The 17 cell texts of an order's row, with the text of its status and the volumes it shows
  // (those of its finishing record when the order's record is older); they read nothing of
  // TradeCore.
  static std::array<CString, order_rtn_columns::kCount> OrderCells(const CThostFtdcOrderFieldEx& order,
                                                                   const CString& statusText,
                                                                   const tradedesk::returns::OrderVolumes& own);
  // Writes the 17 cells and the colours of an order at an appended row.
  void AppendOrderRow(const CThostFtdcOrderFieldEx& order);
  // The row kept for an order between refreshes, with the text of its status.
  static void MakeKnownRow(const CThostFtdcOrderFieldEx& order, const CString& statusText, tradedesk::KnownRow& row);
  // Names the instruments to the view for quotes and asks the back end for their items.
  void RegisterInstrumentNames(std::vector<CString> names);
  // Appends the rows of the known orders that the filter admits.
  void AppendFilteredRows();
  // Rewrites an order's row from TradeCore's kept copy (or the return itself when none is kept).
  void RewriteOrderRow(int row, const CThostFtdcOrderFieldEx& order);
  // The volume a row's order traded by its distinct trades, as far as the row and TradeCore know.
  long long TradedByTrades(int row, std::string_view localID) const;
  // Keeps the order's own volumes with the row and writes the fill the row shows over them by its
  // trades: traded, left, and the status the fill implies. The fill written.
  tradedesk::returns::ShownFill ShowFill(int row, const tradedesk::returns::OrderVolumes& own, long long tradedByTrades);
  // The request's copies for the returns lists, through TradeCore.
  void PostOrderActionReq(const CThostFtdcInputOrderActionFieldEx& action);
  void PostOrderActionRsp(const CThostFtdcRspInfoFieldEx& rsp, const CThostFtdcInputOrderActionFieldEx& action);
  void PostExecCancelReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute);
  void PostExecCancelRsp(const CThostFtdcRspInfoFieldEx& rsp, const CThostFtdcAmericaOptionsExecuteFieldEx& execute);
  // Opens the chase dialog of a row's order, or says why not.
  void OpenChaseDialog(int row);
  bool IsRowWorking(int row) const;

  CWnd* m_pOwnerWnd = nullptr;
  CWnd* m_pView = nullptr;
  std::vector<CString> m_vecInstruments;
  CListCtrlEx m_listOrders;
  CComboBox m_cmbFilter;
  CButton m_btnRefresh;
  CButton m_btnExport;
  CButton m_btnCancelAll;
  int m_nFilter = ORF_ALL;
  CFont m_font;
  std::unique_ptr<tradedesk::ReturnRows> m_rows;
  std::unique_ptr<tradedesk::KnownOrders> m_knownOrders;
  // The chase dialogs this list opened that are still open: told when the list goes.
  std::vector<CCatchPriceOrderDlg*> m_chaseDialogs;
};
