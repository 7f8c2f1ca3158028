// The panel's layout by option mode and counter family, and its hooks for returns.
#include "CounterFamily.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;

namespace {

constexpr int kGap = 5;
constexpr int kSpinGap = 4;
constexpr int kEditGrowth = 4;

// Places controls of one panel in its client pixels, each keeping its own size. It never shows
// or hides one: what is seen is the counter reset's and the option box's to decide.
class Placer {
 public:
  explicit Placer(CWnd& panel) : panel_(panel) {}

  static CSize SizeOf(const CWnd& control) {
    CRect client;
    control.GetClientRect(&client);
    return client.Size();
  }

  // The control's rectangle in the panel's client coordinates.
  CRect RectOf(const CWnd& control) const {
    CRect rect;
    control.GetWindowRect(&rect);
    panel_.ScreenToClient(&rect);
    return rect;
  }

  CRect Place(CWnd& control, int x, int y, CSize size) {
    control.SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER);
    return CRect(CPoint(x, y), size);
  }
  CRect Place(CWnd& control, int x, int y) { return Place(control, x, y, SizeOf(control)); }
  // An edit made 4 pixels wider and higher.
  CRect PlaceEnlarged(CWnd& control, int x, int y) {
    const CSize size = SizeOf(control);
    return Place(control, x, y, CSize(size.cx + kEditGrowth, size.cy + kEditGrowth));
  }
  // A spin beside an enlarged edit: at the edit's x + its width before enlarging + 4.
  CRect PlaceSpin(CWnd& spin, const CRect& edit, int y) {
    return Place(spin, edit.left + edit.Width() - kEditGrowth + kSpinGap, y);
  }
  // A column caption with its right edge on the right edge of its control.
  CRect PlaceCaption(CWnd& caption, const CRect& control, int y) {
    const CSize size = SizeOf(caption);
    return Place(caption, control.right - size.cx, y, size);
  }
  // A toggle button over a caption: from 5 pixels left of it to its right edge.
  CRect PlaceOverCaption(CWnd* button, const CRect& caption, int y, int extraHeight) {
    if (button == nullptr) return CRect();
    return Place(*button, caption.left - kGap, y, CSize(caption.Width() + kGap, caption.Height() + extraHeight));
  }
  // Right-aligned with `above`, `gap` pixels below it.
  CRect PlaceBelowRightAligned(CWnd& control, const CRect& above, int gap) {
    const CSize size = SizeOf(control);
    return Place(control, above.right - size.cx, above.bottom + gap, size);
  }

 private:
  CWnd& panel_;
};

int Next(const CRect& previous) { return previous.right + kGap; }

}  // namespace

void COrderDlg::LayoutControls(bool twoRows) {
  Placer placer(*this);
  const CounterFamily family = CurrentCounterFamily();
  const bool stockOptions = family == CounterFamily::Option;

  const CRect order = placer.RectOf(m_btnOrder);
  const CSize trial = Placer::SizeOf(m_btnTrialCalc);
  placer.Place(m_btnTrialCalc, order.left - kGap - trial.cx, order.top);
  const CSize margin = Placer::SizeOf(m_stcTrialMargin);
  placer.Place(m_stcTrialMargin, order.left - kGap - margin.cx, order.bottom - 15);

  if (twoRows) {
    constexpr int kCaptionY = 2;
    constexpr int kRow1 = 25;
    constexpr int kRow2 = 50;
    placer.Place(m_chkOption, 2, 2);
    const CRect strategy = placer.Place(m_cmbStrategy, 2, kRow1);
    CRect previous = placer.Place(m_cmbInstrument1, strategy.Width() + 7, kRow1);
    if (stockOptions) previous = placer.Place(m_cmbYearMonth1, Next(previous), kRow1);
    previous = placer.Place(m_cmbStrike1, Next(previous), kRow1);
    previous = placer.Place(m_cmbDirection1, Next(previous), kRow1);
    const CRect price1 = placer.PlaceEnlarged(m_edtPrice1, Next(previous), kRow1);
    placer.PlaceSpin(m_spinPrice1, price1, kRow1);

    const CRect exchange = placer.Place(m_cmbExchange, 2, kRow2);
    placer.PlaceCaption(m_stcExchange, exchange, kCaptionY);
    previous = placer.Place(m_cmbInstrument, exchange.Width() + 7, kRow2);
    placer.PlaceCaption(m_stcInstrument, previous, kCaptionY);
    if (stockOptions) {
      previous = placer.Place(m_cmbYearMonth, Next(previous), kRow2);
      placer.PlaceCaption(m_stcYearMonth, previous, kCaptionY);
    }
    previous = placer.Place(m_cmbStrike, Next(previous), kRow2);
    placer.PlaceCaption(m_stcStrike, previous, kCaptionY);
    previous = placer.Place(m_cmbDirection, Next(previous), kRow2);
    placer.PlaceCaption(m_stcDirection, previous, kCaptionY);
    const CRect price = placer.PlaceEnlarged(m_edtPrice, Next(previous), kRow2);
    const CRect priceCaption = placer.PlaceCaption(m_stcPrice, price, kCaptionY);
    placer.PlaceOverCaption(m_pBtnPriceType.get(), priceCaption, 0, 5);
    previous = placer.PlaceSpin(m_spinPrice, price, kRow2);
    const CRect volume = placer.PlaceEnlarged(m_edtVolume, Next(previous), kRow2);
    placer.PlaceCaption(m_stcVolume, volume, kCaptionY);
    previous = placer.PlaceSpin(m_spinVolume, volume, kRow2);
    const CRect offset = placer.Place(m_cmbOffset, Next(previous), kRow2);
    const CRect offsetCaption = placer.PlaceCaption(m_stcOffset, offset, kCaptionY);
    const CRect openClose = placer.PlaceOverCaption(m_pBtnOpenClose.get(), offsetCaption, 0, 3);
    placer.PlaceBelowRightAligned(m_stcSplit, openClose, 1);

    if (family != CounterFamily::None) {
      const int x = Next(offset);
      if (!stockOptions) {
        placer.Place(m_chkArbitrage, x, 44);
        const CRect hedge = placer.Place(m_chkHedge, x, 59);
        const CSize caption = Placer::SizeOf(m_stcHedge);
        placer.Place(m_stcHedge, x + hedge.Width() - caption.cx, kCaptionY);
      } else {
        const CSize unit = Placer::SizeOf(m_stcUnit);
        placer.Place(m_stcUnit, x - unit.cx + 9, 34);
        placer.Place(m_stcUnitValue, x, 34);
        placer.Place(m_chkCovered, x + 8, 47);
        placer.Place(m_stcLots, x, 61);
      }
    }
  } else {
    constexpr int kCaptionY = 15;
    constexpr int kRow = 50;
    const CRect exchange = placer.Place(m_cmbExchange, 7, kRow);
    placer.Place(m_chkOption, 7, 13);
    placer.PlaceCaption(m_stcExchange, exchange, kCaptionY);
    CRect previous = placer.Place(m_cmbInstrument, exchange.Width() + 12, kRow);
    placer.PlaceCaption(m_stcInstrument, previous, kCaptionY);
    previous = placer.Place(m_cmbDirection, Next(previous), kRow);
    placer.PlaceCaption(m_stcDirection, previous, kCaptionY);
    const CRect price = placer.PlaceEnlarged(m_edtPrice, Next(previous), kRow);
    const CRect priceCaption = placer.PlaceCaption(m_stcPrice, price, kCaptionY);
    placer.PlaceOverCaption(m_pBtnPriceType.get(), priceCaption, 13, 3);
    previous = placer.PlaceSpin(m_spinPrice, price, kRow);
    const CRect volume = placer.PlaceEnlarged(m_edtVolume, Next(previous), kRow);
    placer.PlaceCaption(m_stcVolume, volume, kCaptionY);
    previous = placer.PlaceSpin(m_spinVolume, volume, kRow);
    const CRect offset = placer.Place(m_cmbOffset, Next(previous), kRow);
    const CRect offsetCaption = placer.PlaceCaption(m_stcOffset, offset, kCaptionY);
    const CRect openClose = placer.PlaceOverCaption(m_pBtnOpenClose.get(), offsetCaption, 13, 3);
    placer.PlaceBelowRightAligned(m_stcSplit, openClose, 2);
    const int x = Next(offset);
    placer.Place(m_chkArbitrage, x, 44);
    const CRect hedge = placer.Place(m_chkHedge, x, 59);
    const CSize caption = Placer::SizeOf(m_stcHedge);
    placer.Place(m_stcHedge, x + hedge.Width() - caption.cx, kCaptionY);
  }
  Invalidate(TRUE);
}

LRESULT COrderDlg::OnClearOptionMode(WPARAM, LPARAM) {
  m_chkOption.SetCheck(BST_UNCHECKED);
  OnCheckOption();
  return 0;
}

void COrderDlg::OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder) {
  if (pOrder == nullptr) return;
  Order_UpdateOrderSysIDFromCombineContractList(pOrder);
  if (Order_GetEnableOrderLibLogFlag()) {
    CString line;
    line.Format("COrderDlg::OnOrderRtn : VolumeTotalOriginal = %d \n", pOrder->VolumeTotalOriginal);
    Order_WriteLog(line);
  }
}

void COrderDlg::OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade) {
  if (pTrade == nullptr) return;
  CString line;
  line.Format("COrderDlg::OnTradeRtn : VolumeTraded = %d \n", pTrade->Volume);
  Order_WriteLog(line);
  Order_UpdateFromOrderList(pTrade);
  Order_UpdateTradeIDFromCombineContractList(pTrade);
}
