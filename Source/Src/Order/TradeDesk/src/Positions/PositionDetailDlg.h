#pragma once
// The position-detail dialog: the open trades still held, from TradeCore's position-detail query,
// one row each, priced from TradeCore's quote cache and handed to the list at once. A modeless
// child of any window (template 2018); it sizes itself to its parent.
#include <cstdint>
#include <map>
#include <vector>

#include "Afx/AfxWin.h"
#include "FieldCodec/K9Format.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeCore/ListCtrlEx.h"

class CPositionDetailDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 2018;
  static constexpr UINT kDetailList = 2121;
  static constexpr int kColumns = 12;
  // Marks a precision not asked for yet.
  static constexpr std::uint16_t kPrecisionUnknown = 0xFFFF;

  explicit CPositionDetailDlg(CWnd* pParent);
  ~CPositionDetailDlg() override;

  // Creates the window as a child of the parent and shows it; FALSE when that fails.
  using CDialog::Create;
  BOOL Create();
  // Queries the position details and fills the list.
  void QueryAndFill();

  CListCtrlEx m_listDetail;
  tradedesk::ListColumnDef m_colDetailDlg[kColumns];
  CWnd* m_pParent = nullptr;
  std::map<CString, std::uint16_t> m_mapPrecision;
  std::map<CString, double> m_mapContractPrice;
  std::map<CString, int> m_mapMultiplier;
  int m_nTopOffset = 20;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Enter and Escape do nothing.
  void OnOK() override;
  void OnCancel() override;
  void OnSize(UINT nType, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  // Places the dialog below the top of its parent's client area and the list over its own.
  void Layout();
  int PrecisionOf(const CString& instrumentID);
  // Writes the contract's profit, at `values`' last price, into its rows among `cellTexts` (the
  // fill's rows, kColumns texts each, not yet in the list), and its colour into `profitColors`.
  void UpdateContractRows(const CString& contract, const std::vector<K9Format>& values,
                          std::vector<CString>& cellTexts, std::vector<COLORREF>& profitColors);

  CFont m_listFont;
  // What pricing a row reads, as the fill wrote it: the row's place among the fill's rows, the
  // open price as its cell shows it, the volume and the side.
  struct PricedRow {
    int row;
    double open;
    int volume;
    bool sell;
  };
  // The rows of each contract text, made by the fill: pricing a contract visits only its rows.
  std::map<CString, std::vector<PricedRow>> m_rowsByContract;
};
