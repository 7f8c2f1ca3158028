// The pages of the order settings sheet: their templates and how each value meets its control.
#include "TradeDesk/OrderSettingsPages.h"

#include <cmath>

#include "Afx/AfxWin.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

using namespace order_settings;

namespace {

// DS_CONTROL lets each page act as a child control inside the sheet, including for keyboard
// navigation.
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_CONTROL;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
// ES_NUMBER admits only digits, so no negative value can be typed; WS_GROUP starts a new tab group
// at each edit.
constexpr DWORD kDigits = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER | WS_GROUP;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | WS_GROUP;
// WS_GROUP on the first radio starts the group that DDX_Radio counts from; the later radios lack
// it, so they join that group in template order.
constexpr DWORD kFirstRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP;
constexpr DWORD kSettingsRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr const char* kFont = "宋体";
constexpr int kPoints = 9;
constexpr int kWidth = 230;
constexpr int kHeight = 150;

// The percentage edit holds a whole percent, while TradeCore keeps a fraction; the constructor and
// the sheet convert between them.
const afx::DialogTemplateRegistration g_xiaDan({
    IDD_XIADAN, "下单", kPageStyle, 0, 0, kWidth, kHeight, kFont, kPoints,
    {
        {0, WC_BUTTON, "平仓", kGroupBox, 7, 7, 216, 58},
        {IDC_RADIO_FIRST, WC_BUTTON, "按持仓量全平", kFirstRadio, 16, 20, 150, 10},
        {IDC_RADIO_SECOND, WC_BUTTON, "按持仓量百分比平仓", kSettingsRadio, 16, 36, 100, 10},
        {IDC_CLOSE_PERCENT, WC_EDIT, "", kDigits, 120, 34, 40, 13},
        {0, WC_STATIC, "%", kLabel, 164, 36, 12, 10},
        {0, WC_BUTTON, "快速下单", kGroupBox, 7, 72, 216, 58},
        {0, WC_STATIC, "默认开仓数量", kLabel, 16, 88, 70, 10},
        {IDC_QUICK_DEF_VOL, WC_EDIT, "", kDigits, 90, 86, 50, 13},
        {0, WC_STATIC, "价格变动单位", kLabel, 16, 108, 70, 10},
        {IDC_QUICK_PRICE_UNIT, WC_EDIT, "", kDigits, 90, 106, 50, 13},
    }});

// The list's items are part of the template; the list sorts them, and this order is also their
// sorted order (code page 936 bytes), so each index names the item listed with it.
const afx::DialogTemplateRegistration g_xiaDanLie({
    IDD_XIADANLIE, "下单::下单列", kPageStyle, 0, 0, kWidth, kHeight, kFont, kPoints,
    {
        {IDC_ORDER_BEFORE, WC_BUTTON, "下单前确认", kCheck, 16, 16, 100, 10},
        {0, WC_STATIC, "下单后光标回到", kLabel, 16, 38, 70, 10},
        {IDC_POSI_AFTER_ORDER, WC_COMBOBOX, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | WS_GROUP,
         90, 36, 80, 80, 0, {"合约代码", "价格", "开平", "买卖", "数量"}},
    }});

// Index 0 of m_nDirection is the first radio and 1 the second.
const afx::DialogTemplateRegistration g_mouseClick({
    IDD_MOUSECLICK, "下单::鼠标快速下单", kPageStyle, 0, 0, kWidth, kHeight, kFont, kPoints,
    {
        {0, WC_BUTTON, "鼠标点报价", kGroupBox, 7, 7, 216, 90},
        {0, WC_STATIC, "双击时把合约及价格带入下单列，总是开仓", kLabel, 16, 22, 200, 10},
        {0, WC_STATIC, "下单方向", kLabel, 16, 40, 100, 10},
        {IDC_RADIO_FIRST, WC_BUTTON, "反向，点卖价下买单，点买价下卖单", kFirstRadio, 24, 56, 190, 10},
        {IDC_RADIO_SECOND, WC_BUTTON, "同向，点买价下买单，点卖价下卖单", kSettingsRadio, 24, 74, 190, 10},
    }});

const afx::DialogTemplateRegistration g_cancel({
    IDD_CANCEL, "撤单及改单", kPageStyle, 0, 0, kWidth, kHeight, kFont, kPoints,
    {
        {IDC_CANCEL_BEFORE, WC_BUTTON, "撤单前确认", kCheck, 16, 16, 120, 10},
        {IDC_CHANGE_BEFORE, WC_BUTTON, "改单前确认", kCheck, 16, 36, 120, 10},
        {IDC_DBLCLICK_CANCEL, WC_BUTTON, "鼠标双击撤单", kCheck, 16, 56, 120, 10},
    }});

// Radio IDs run consecutively from IDC_RADIO_FIRST, so m_nClearOrderType 0 to 3 names them in
// order.
const afx::DialogTemplateRegistration g_risk({
    IDD_RISK, "风险管理", kPageStyle, 0, 0, kWidth, kHeight, kFont, kPoints,
    {
        {0, WC_BUTTON, "清空下单列", kGroupBox, 7, 7, 216, 110},
        {0, WC_STATIC, "下单后是否清空下单列", kLabel, 16, 22, 150, 10},
        {IDC_RADIO_FIRST, WC_BUTTON, "不清空", kFirstRadio, 24, 40, 120, 10},
        {IDC_RADIO_FIRST + 1, WC_BUTTON, "全部清空", kSettingsRadio, 24, 56, 120, 10},
        {IDC_RADIO_FIRST + 2, WC_BUTTON, "清空价格和手数", kSettingsRadio, 24, 72, 120, 10},
        {IDC_RADIO_FIRST + 3, WC_BUTTON, "只清空手数", kSettingsRadio, 24, 88, 120, 10},
    }});

// The advance-day count is digits only, read and written as an integer.
const afx::DialogTemplateRegistration g_expDate({
    IDD_EXPDATE, "到期日", kPageStyle, 0, 0, kWidth, kHeight, kFont, kPoints,
    {
        {0, WC_STATIC, "提前提示日期", kLabel, 16, 18, 60, 10},
        {IDC_ADVANCE_DAYS, WC_EDIT, "", kDigits, 80, 16, 40, 13},
        {0, WC_STATIC, "天", kLabel, 124, 18, 12, 10},
    }});

}  // namespace

// ---- 下单 ------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CPageXiaDan, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageXiaDan, CPropertyPage)
END_MESSAGE_MAP()

CPageXiaDan::CPageXiaDan()
    : CPropertyPage(IDD_XIADAN),
      m_nCloseMode(Order_iGetClosePercent()),
      m_nClosePercent(static_cast<int>(std::lround(static_cast<double>(Order_fGetClosePercent()) * 100.0))),
      m_nQuickOrderDefVol(Order_nGetQuickOrderDefVol()),
      m_nQuickOrderPriceUnit(Order_nGetQuickOrderPriceUnit()) {}

CPageXiaDan::~CPageXiaDan() = default;

// The close percent was rounded to a whole number in the constructor (0.5 becomes 50), and the
// sheet divides it by 100 again.
void CPageXiaDan::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_RADIO_FIRST, m_nCloseMode);
  DDX_Text(pDX, IDC_CLOSE_PERCENT, m_nClosePercent);
  DDX_Text(pDX, IDC_QUICK_DEF_VOL, m_nQuickOrderDefVol);
  // Only the default volume is range-checked. A value outside 1 to 500 fails the exchange, so the
  // page refuses to lose focus and the sheet's OK returns.
  DDV_MinMaxLong(pDX, m_nQuickOrderDefVol, 1, 500);
  DDX_Text(pDX, IDC_QUICK_PRICE_UNIT, m_nQuickOrderPriceUnit);
}

// ---- 下单::下单列 -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CPageXiaDanLie, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageXiaDanLie, CPropertyPage)
END_MESSAGE_MAP()

CPageXiaDanLie::CPageXiaDanLie()
    : CPropertyPage(IDD_XIADANLIE),
      m_bOrderBefore(Order_bIsOrderBefore()),
      m_nPosiAfterOrder(Order_iGetiPosiAfterOrder()) {}

CPageXiaDanLie::~CPageXiaDanLie() = default;

// The base call performs the first data exchange, so the check box and combo show TradeCore's
// values when the page opens.
BOOL CPageXiaDanLie::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  return TRUE;
}

void CPageXiaDanLie::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ORDER_BEFORE, m_bOrderBefore);
  // The stored value is the combo's selected index, -1 when nothing is selected.
  DDX_CBIndex(pDX, IDC_POSI_AFTER_ORDER, m_nPosiAfterOrder);
}

// ---- 下单::鼠标快速下单 ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CPageMouseClick, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageMouseClick, CPropertyPage)
END_MESSAGE_MAP()

CPageMouseClick::CPageMouseClick() : CPropertyPage(IDD_MOUSECLICK), m_nDirection(Order_iGetDirection()) {}

CPageMouseClick::~CPageMouseClick() = default;

void CPageMouseClick::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // Reads and writes the direction as the checked radio's index in the group.
  DDX_Radio(pDX, IDC_RADIO_FIRST, m_nDirection);
}

// ---- 撤单及改单 --------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CPageCancel, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageCancel, CPropertyPage)
END_MESSAGE_MAP()

CPageCancel::CPageCancel()
    : CPropertyPage(IDD_CANCEL),
      m_bCancelBefore(Order_bIsCancelOrderBefore()),
      m_bChangeBefore(Order_bIsChangeOrderBefore()),
      m_bDblClickCancel(Order_bIsDblClickCancel()) {}

CPageCancel::~CPageCancel() = default;

void CPageCancel::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // Each check box maps straight to one TradeCore flag through its member.
  DDX_Check(pDX, IDC_CANCEL_BEFORE, m_bCancelBefore);
  DDX_Check(pDX, IDC_CHANGE_BEFORE, m_bChangeBefore);
  DDX_Check(pDX, IDC_DBLCLICK_CANCEL, m_bDblClickCancel);
}

// ---- 风险管理 ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CPageRisk, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageRisk, CPropertyPage)
END_MESSAGE_MAP()

CPageRisk::CPageRisk() : CPropertyPage(IDD_RISK), m_nClearOrderType(Order_iGetClearOrderType()) {}

CPageRisk::~CPageRisk() = default;

void CPageRisk::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // The checked radio's index, 0 to 3, becomes m_nClearOrderType.
  DDX_Radio(pDX, IDC_RADIO_FIRST, m_nClearOrderType);
}

// ---- 到期日 ------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CPageExpDate, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageExpDate, CPropertyPage)
END_MESSAGE_MAP()

CPageExpDate::CPageExpDate() : CPropertyPage(IDD_EXPDATE), m_nAdvanceDays(Order_iGetAnvanceDate()) {}

CPageExpDate::~CPageExpDate() = default;

void CPageExpDate::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // Non-numeric text fails the exchange, and the page stays open.
  DDX_Text(pDX, IDC_ADVANCE_DAYS, m_nAdvanceDays);
}
