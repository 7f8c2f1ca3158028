/*
 * Gives the order panel its starting look. Two bold SimSun fonts are sized from the screen's
 * vertical pixels per inch and owned here through unique_ptr, so they must outlive the controls
 * that are handed raw pointers to them. Groups of controls get the big or small font, and the
 * toggle buttons are created with the big font partway through. A second step fills the volume and
 * price drop lists, attaches completion to both instrument combos, and fills the direction, offset
 * and strategy lists with their first selections.
 */
#include "PanelStart.h"

#include <vector>

#include "PanelControls.h"
#include "PanelToggles.h"
#include "StrategyBox.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/TradeDeskResource.h"

namespace tradedesk {
namespace {

std::unique_ptr<CFont> BoldSongFont(int points, int pixelsPerInch) {
  auto font = std::make_unique<CFont>();
  // A negative height asks for character height in pixels: 11 points at 96 pixels per inch gives
  // -MulDiv(11, 96, 72) = -15, and 9 points gives -12.
  font->CreateFont(-MulDiv(points, pixelsPerInch, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, DEFAULT_CHARSET,
                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
  return font;
}

void SetFontOn(CWnd& panel, std::initializer_list<UINT> ids, CFont* font) {
  for (const UINT id : ids) {
    // Ids with no child window are skipped, so a control missing from the dialog leaves the rest
    // unaffected.
    if (CWnd* item = panel.GetDlgItem(static_cast<int>(id))) item->SetFont(font);
  }
}

void FillList(CComboBox& combo, std::initializer_list<const char*> items, int selected) {
  for (const char* item : items) combo.AddString(item);
  combo.SetCurSel(selected);
}

}  // namespace

PanelStart::PanelStart() = default;
PanelStart::~PanelStart() = default;

void PanelStart::CreateFontsAndToggles(CWnd& panel, PanelToggles& toggles) {
  {
    // The device context lives only inside this block, so it is released as soon as the pixels per
    // inch have been read.
    CClientDC dc(&panel);
    const int pixelsPerInch = dc.GetDeviceCaps(LOGPIXELSY);
    big_ = BoldSongFont(11, pixelsPerInch);
    small_ = BoldSongFont(9, pixelsPerInch);
  }
  SetFontOn(panel,
            {IDC_CHK_OPTION, IDC_STC_EXCHANGE, IDC_CMB_EXCHANGE, IDC_CMB_STRATEGY, IDC_STC_INSTRUMENT,
             IDC_CMB_INSTRUMENT, IDC_CMB_INSTRUMENT1, IDC_STC_STRIKE, IDC_CMB_STRIKE, IDC_CMB_STRIKE1,
             IDC_CMB_YEARMONTH, IDC_CMB_YEARMONTH1, IDC_STC_YEARMONTH, IDC_STC_DIRECTION, IDC_CMB_DIRECTION,
             IDC_CMB_DIRECTION1},
            big_.get());
  // The buttons are given the big font at creation, since they are not in any of the id lists.
  toggles.Create(panel, big_.get(), IDC_BTN_PRICETYPE, IDC_BTN_OPENCLOSE);
  SetFontOn(panel,
            {IDC_EDT_PRICE, IDC_EDT_PRICE1, IDC_STC_VOLUME, IDC_EDT_VOLUME, IDC_STC_OFFSET, IDC_CMB_OFFSET,
             IDC_STC_HEDGE, IDC_BTN_ORDER, IDC_BTN_FORQUOTE, IDC_BTN_SETTING},
            big_.get());
  SetFontOn(panel,
            {IDC_CHK_ARBITRAGE, IDC_CHK_HEDGE, IDC_CHK_COVERED, IDC_STC_LOTS, IDC_STC_UNIT, IDC_STC_UNITVALUE,
             IDC_STC_SPLIT, IDC_STC_TRIALMARGIN},
            small_.get());
  SetFontOn(panel, {IDC_BTN_TRIALCALC}, big_.get());
}

void PanelStart::FillStartingLists(CWnd& panel, PanelControls& c) {
  c.m_edtVolume.SetDropList({"5", "10", "15", "20", "25", "30", "50", "100", "500"});
  // One list serves both price edits; its first entry is the market-price word rather than a
  // number.
  const std::vector<CString> pricePresets{"市价", "1.0", "5.0", "10.0", "20.0", "30.0", "50.0", "100.0", "500.0"};
  c.m_edtPrice.SetDropList(pricePresets);
  c.m_edtPrice1.SetDropList(pricePresets);
  c.m_acInstrument.Attach(&panel, IDC_CMB_INSTRUMENT);
  c.m_acInstrument1.Attach(&panel, IDC_CMB_INSTRUMENT1);
  FillList(c.m_cmbDirection, {"买入", "卖出"}, 0);
  FillList(c.m_cmbDirection1, {"买入看涨期权", "卖出看涨期权", "买入看跌期权", "卖出看跌期权"}, 0);
  FillList(c.m_cmbOffset, {"开仓", "平仓", "平今"}, 0);
  // The strategy list opens on kCustomStrategy, which must be a valid index into these seven
  // entries because the selection is made after the strings are added.
  FillList(c.m_cmbStrategy,
           {"一般单式", "Price 价格", "Time 时间价差", "Straddles 跨式", "Strangles 勒式", "Reversals 逆转", "自选组合"},
           kCustomStrategy);
}

}  // namespace tradedesk
