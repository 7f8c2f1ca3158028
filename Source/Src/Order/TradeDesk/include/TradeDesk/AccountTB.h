#pragma once
// The account money bar: one row of captioned money figures and a "刷新" button. Between funds
// queries it keeps the money fields that orders, trades, positions and quotes change current in
// TradeCore's account record and repaints from that record. TradeCore also drives its login-time
// query chain through this window's timers.
#include <cstdint>
#include <map>
#include <memory>

#include "Afx/AfxWin.h"
#include "PaneRoot/VQDBaseView.h"
#include "TradeCore/SymbolQuoteDataObserver.h"
#include "TradeCore/TradeCoreRecords.h"
#include "TradeDesk/TradeDeskExport.h"

class AccountMoneyCore;
namespace tradedesk {
class PaintBuffer;
struct BarParts;
}

// Groups 0 FO, 1 SO, 2 STK; the thousands grouping of the bar's money texts.
CString FormatThousands(const CString& text);

class TRADEDESK_EXPORT CAccountTB : public VQDBaseView, public SymbolQuoteDataObserver {
  DECLARE_DYNCREATE(CAccountTB)

 public:
  CAccountTB();
  ~CAccountTB() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  void vChangeCast() override;

  // Quote pushes and snapshots of the registered instruments (UI thread).
  void RecvNewMemory(const CMemoryInfo& info) override;
  void RecvMemoryRecovery(const CMemoryInfo& info) override;

 private:
  // Paints at once (null: through a client-area context of the bar).
  void OnMyDraw(CDC* pDC);
  void OnMyDrawEx(CDC* pDC);
  // The recompute-and-write of a new price, by counter kind.
  void UpdateInfoOfPrice_CTPFO();
  void UpdateInfoOfPrice_JZSO();
  void UpdateInfoOfPrice_Stock();
  void OnButtonQueryMargin();
  // Fills in what a funds query does not bring (the caller finishes with flag and paint).
  void UpdateOtherTradingAccountData();
  void QueryOptionExec();
  void SetColumnInfo();

  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT RspPositionFinishedMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT RspPositionDetailFinishedMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCleanOrderUIData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPositionInfoUpdate(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPositionUseMarginChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHandleMarginRateRspMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHandleCommissionRateRspMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReDrawMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // One field write: a TradeCore setter and its value.
  struct FieldWrite {
    void (*set)(double);
    double value;
  };
  // Lock, the setters in order, unlock, then the amount flag 0 and a paint.
  void WriteFields(std::initializer_list<FieldWrite> writes);
  // Used margin and frozen figures after a position or margin change, by counter kind.
  void WritePositionMargins();
  // Frozen figures after a rate answer, by counter kind.
  void WriteFrozenFigures();
  void ArmLUseMarginTimer();
  // The timers' steps.
  void PollLoginFinished();
  // Watches again while updates keep coming (up to a cap since the first), else ends the wait.
  void WatchRefreshQuiet();
  // The own-rate margin computed and stored in the account record.
  void StoreLUseMargin();
  // The login-time queries one after the other (funds, orders, trades, details unless on the ma
  // option counter, positions), each retried until it goes through; false for another timer.
  bool StepLoginChain(UINT_PTR timer);
  void FinishLoginChain();
  // Registers an instrument for quote pushes (once) and reads its prices.
  void RegisterInstrument(const CString& instrument, const CString& exchangeID);

  // The computations and the two price caches.
  std::unique_ptr<AccountMoneyCore> m_pCore;
  // The captions, fonts, registrations, timers' state and the refresh button.
  std::unique_ptr<tradedesk::BarParts> m_pParts;
  // The picture the bar paints into, kept from paint to paint.
  std::unique_ptr<tradedesk::PaintBuffer> m_pPaintBuffer;
};
