#pragma once
// The positions page: one list control showing the summary, the detail, the strategy or the
// combination list of the account's positions, kept current by quote pushes, trade returns and
// TradeCore's position notices. A host view creates it as a tab page (template 2032).
#include <memory>
#include <vector>

#include "Afx/AfxWin.h"
#include "FieldCodec/K9Format.h"
#include "PositionColumns.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeCore/SymbolQuoteDataObserver.h"

struct CThostFtdcTradeFieldEx;
struct CThostFtdcOrderFieldEx;
struct CombineContract;
class CMenu;

namespace positions {
struct PageParts;
}

// The page keeps its message map and what its hosts call; its behaviour lives in its parts
// (PageParts.h), each with one job.
class CPositionInfoDlg : public CDialog, public SymbolQuoteDataObserver {
 public:
  explicit CPositionInfoDlg(CWnd* pParentView);
  ~CPositionInfoDlg() override;

  virtual void SetOwnerWnd(CWnd* pOwnerWnd);
  CWnd* GetOwnerWnd() const;
  // Appends the symbol of the list's selected row, if any, and makes it the current symbol.
  virtual void GetSelectedSymbols(std::vector<CSymbolInfo>& symbols);

  // Hooks the host views call with TradeCore's news.
  void OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade);
  void OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder);
  void OnAmericaOptionExecRTN();
  void OnPositionFinished();

  // Empties the list and puts up the columns of a kind; fills the list of a kind.
  void SetupColumns(int nKind);
  void FillPositionList(int nKind);

  // The strategy list: a leg's row (column 0 holds the text the row was inserted with).
  void FillStrategyRow(int nRow, const CombineContract& leg);
  void FillStrategyMergedRow(int nRow, const CombineContract& leg);

  // The user symbol group: the menu items offering it, at `nPosition` (advanced past them), and
  // the command that adds the selected row's symbol to the group of command id 9801 + index.
  void AppendSymbolGroupMenu(CMenu* pMenu, int& nPosition);
  void SaveUserSymbolGroup(UINT nCommandID);

  // The last list kind any page showed; a new page starts with it.
  static int LastListKind();
  static void SetLastListKind(int nKind);

  // Quote pushes (TradeCore calls them on the UI thread).
  void RecvNewMemory(const CMemoryInfo& info) override;
  void RecvMemoryRecovery(const CMemoryInfo& info) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
  afx_msg void OnEmptyCommand();
  afx_msg void OnColumnSettings();

  afx_msg void OnQuery();
  afx_msg void OnRadioSummary();
  afx_msg void OnRadioDetail();
  afx_msg void OnRadioStrategy();
  afx_msg void OnRadioCombination();

  afx_msg LRESULT OnListSelChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnListDblClk(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnListCellButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPositionInfoUpdate(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnUseMarginChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnBtnExercise();

  DECLARE_MESSAGE_MAP()

 private:
  void InitListCtrl();
  void LayoutControls(int cx, int cy);
  void Rebuild();
  void SwitchTo(int nKind);

  std::unique_ptr<positions::PageParts> m_parts;
};
