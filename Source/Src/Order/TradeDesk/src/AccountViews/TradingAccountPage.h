#pragma once
// The funds page: the account's funds as TradeCore last received them from the counter, in a
// one-row list whose columns follow the counter kind, and a "查询" button that asks the counter
// again. The account views host it as a tab page (template 2031).
#include <cstdint>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeCore/ListCtrlEx.h"

#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace funds_page {

inline constexpr UINT kPageTemplate = 2031;
inline constexpr UINT kFundsList = 2037;
inline constexpr UINT kQueryButton = 2043;

// Which columns the page shows: the stock test comes first, then the options test.
enum class Layout { Futures, Stock, Options };
Layout LayoutOfCounter();

// What the row shows, by how the counter fills the funds record.
enum class Fill { Futures, Stock, JzOptions, CtpOptions };
Fill FillOfCounter();

// The row's texts for the fill kind. `orders` feeds the frozen margin of the ma option counter
// (its orders that still hold funds); `positionProfit` and `positionMargin` are TradeCore's figures.
std::vector<CString> RowTexts(Fill fill, const CThostFtdcTradingAccountFieldEx& account,
                              const std::vector<CThostFtdcOrderFieldEx>& orders, double positionProfit,
                              double positionMargin);

// The funds query both the page and the money bar send: broker, investor and the ma counter's
// two codes (a code TradeCore cannot give stays 0).
CThostFtdcQryTradingAccountFieldEx FundsQuery();

// A ratio as the page shows it: "0.0%" when the denominator is below 1e-6 in absolute value.
CString RatioText(double numerator, double denominator);

}  // namespace funds_page

class CTradingAccountPage : public CDialog {
 public:
  explicit CTradingAccountPage(CWnd* pParent = nullptr);
  ~CTradingAccountPage() override;

  // Keeps the host's frame window; the page does not use it.
  virtual void SetOwnerWnd(CWnd* pOwnerWnd);

  void InitListCtrl();
  // Empties the list and sets up the columns of the counter kind.
  void InitListColumns();
  // Writes the funds row from TradeCore's current data.
  void FillListCtrl();
  void Refresh();

  CListCtrlEx m_listAccount;
  CButton m_btnQuery;
  std::int32_t m_bInitialized = 0;
  tradedesk::ListColumnDef m_colFutures[15];
  tradedesk::ListColumnDef m_colStock[7];
  tradedesk::ListColumnDef m_colOptions[9];
  CWnd* m_pOwnerWnd = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // A page never closes on Escape.
  void OnCancel() override;

  void OnSize(UINT nType, int cx, int cy);
  void OnButtonQuery();

  DECLARE_MESSAGE_MAP()

 private:
  CFont m_listFont;
};
