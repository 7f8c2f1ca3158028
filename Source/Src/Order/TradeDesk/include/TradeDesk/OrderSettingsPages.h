#pragma once
// The six pages of the order settings sheet. Each value member is filled from TradeCore's
// getter when the page is made; a page never opened keeps it, so OK writes it back unchanged.
#include "Afx/CPropertySheet.h"

namespace order_settings {

enum : UINT {
  IDD_XIADAN = 2010,
  IDD_XIADANLIE = 2011,
  IDD_MOUSECLICK = 2013,
  IDD_CANCEL = 2014,
  IDD_RISK = 2015,
  IDD_EXPDATE = 2034,

  IDC_RADIO_FIRST = 2102,  // first button of each page's radio group
  IDC_RADIO_SECOND = 2103,
  IDC_CLOSE_PERCENT = 2104,
  IDC_ORDER_BEFORE = 2105,
  IDC_POSI_AFTER_ORDER = 2106,
  IDC_CHANGE_BEFORE = 2106,
  IDC_CANCEL_BEFORE = 2107,
  IDC_DBLCLICK_CANCEL = 2108,
  IDC_QUICK_DEF_VOL = 2151,
  IDC_QUICK_PRICE_UNIT = 2152,
  IDC_ADVANCE_DAYS = 2160,
};

}  // namespace order_settings

// "下单": how positions are closed, and the quick order's volume and price step.
class CPageXiaDan : public CPropertyPage {
  DECLARE_DYNCREATE(CPageXiaDan)

 public:
  CPageXiaDan();
  ~CPageXiaDan() override;

  int m_nCloseMode;     // 0: the whole position, 1: a percentage of it
  int m_nClosePercent;  // whole percent
  long m_nQuickOrderDefVol;
  long m_nQuickOrderPriceUnit;  // price ticks

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// "下单::下单列": confirmation before an order, and the field that takes the cursor after it.
class CPageXiaDanLie : public CPropertyPage {
  DECLARE_DYNCREATE(CPageXiaDanLie)

 public:
  CPageXiaDanLie();
  ~CPageXiaDanLie() override;

  int m_bOrderBefore;
  int m_nPosiAfterOrder;  // index in the list: 合约代码, 价格, 开平, 买卖, 数量

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// "下单::鼠标快速下单": the direction an order takes from a clicked quote price.
class CPageMouseClick : public CPropertyPage {
  DECLARE_DYNCREATE(CPageMouseClick)

 public:
  CPageMouseClick();
  ~CPageMouseClick() override;

  int m_nDirection;  // 0: opposite, 1: same side

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// "撤单及改单": confirmations before cancelling and changing, and cancelling by double click.
class CPageCancel : public CPropertyPage {
  DECLARE_DYNCREATE(CPageCancel)

 public:
  CPageCancel();
  ~CPageCancel() override;

  int m_bCancelBefore;
  int m_bChangeBefore;
  int m_bDblClickCancel;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// "风险管理": what the panel clears after an order.
class CPageRisk : public CPropertyPage {
  DECLARE_DYNCREATE(CPageRisk)

 public:
  CPageRisk();
  ~CPageRisk() override;

  int m_nClearOrderType;  // 0 nothing, 1 all, 2 price and volume, 3 volume only

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// "到期日": how many days before expiry the reminder starts.
class CPageExpDate : public CPropertyPage {
  DECLARE_DYNCREATE(CPageExpDate)

 public:
  CPageExpDate();
  ~CPageExpDate() override;

  int m_nAdvanceDays;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
