#pragma once
// What every pane of a chart view draws with: colours, fonts and the flags the user switches
// (grid, indicator information, cursor, cross), the shown symbol, its previous close, its price
// item and how many decimals its prices show.
#include "Afx/CString.h"
#include "Afx/Gdi.h"

class CFont;

// The flags and colours the panes of one view share.
struct ChartCommonProperty {
  COLORREF m_crBackground = RGB(0, 0, 0);
  COLORREF m_crText = RGB(192, 192, 192);
  COLORREF m_crGrid = RGB(128, 0, 0);
  COLORREF m_crPrice = RGB(255, 255, 255);
  COLORREF m_crUp = RGB(255, 64, 64);
  COLORREF m_crDown = RGB(0, 200, 0);
  COLORREF m_crPreClose = RGB(192, 192, 0);
  COLORREF m_crVolume = RGB(255, 255, 0);
  COLORREF m_crAverage = RGB(255, 160, 0);
  COLORREF m_crCursor = RGB(0, 192, 255);
  bool m_bShowGrid = true;
  bool m_bShowTAInfo = true;
  bool m_bCursor = false;
  bool m_bCross = false;
  long m_lCursorMinute = -1;  // the cursor's minute of trading from the open; -1: the newest
  bool m_bCreatingStudy = false;  // set while a view creates its studies
  bool m_bTrendLineMode = false;  // a trend line is being drawn
  unsigned char m_cMarket = 0;
  CString m_strSymbol;
};

class ChartBaseDrawInfo {
 public:
  virtual ~ChartBaseDrawInfo() = default;
  ChartCommonProperty& CommonProperty() { return common_; }
  const ChartCommonProperty& CommonProperty() const { return common_; }

 private:
  ChartCommonProperty common_;
};

class ChartDrawInfo : public ChartBaseDrawInfo {
 public:
  // Takes its fonts and colours at once (see vLoadFontsAndColours).
  explicit ChartDrawInfo(CDC* pDC);

  // Takes the colours from the shared settings and the face and size of `viewFont` (null: a
  // default) for the axis texts.
  void vLoadFontsAndColours(CDC* pDC, CFont* viewFont);
  CFont* AxisFont() { return &axisFont_; }

  void vSetPreCloseValue(double value) { preClose_ = value; }
  double PreCloseValue() const { return preClose_; }
  void vSetPriceItemNo(int item) { priceItem_ = item; }
  int PriceItemNo() const { return priceItem_; }
  // Decimals of the symbol's prices, from its last price in the quote table (2 without one).
  void CheckAndSetDisplayDenominator(unsigned char market, const CString& symbol);
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals) { decimals_ = decimals; }

  void SetMarketFlag(bool set) { marketFlag_ = set; }  // markets 64 and 65
  bool MarketFlag() const { return marketFlag_; }
  void SetTickFlag(int flag) { tickFlag_ = flag; }  // 1: the day's ticks are complete
  int TickFlag() const { return tickFlag_; }

 private:
  CFont axisFont_;
  double preClose_ = 0.0;
  int priceItem_ = 0;
  int decimals_ = 2;
  bool marketFlag_ = false;
  int tickFlag_ = 0;
};
