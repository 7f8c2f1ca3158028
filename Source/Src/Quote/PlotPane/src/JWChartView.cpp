// The view's life: creation, panes and studies, layout, drawing and title, colours, settings and
// destruction.
#include "PlotPane/JWChartView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "FieldCodec/QuotePrice.h"
#include "MarketBackend/BKQuoteInterface.h"
#include "SettingStore/VQDCfgIO2.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "WidgetLib/CharSize.h"

namespace {

// Passed to the base constructor as the pane limit. initPartitions ends the program when
// m_nMaxTechWnd disagrees with it, because the layout table holds exactly this many layouts.
constexpr int kMaxPanes = 2;
constexpr int kStudiesPerPane = 1;
// The price pane's study type. CreateStudyByType builds the ticker study for this type and for any
// type that is not a volume type, including -1.
constexpr int kTickerStudy = 113;
// This and the next type go to g_CreateStudyByStdType with 1 and 2 respectively as its second
// argument.
constexpr int kVolumeStudy = 16;
constexpr int kVolumeAmountStudy = 17;
// Given both to the study and to its pane in CreateAllStudyInOneTechWndByStudyType.
constexpr int kAxisDateStyle = 6;
// Draw info is loaded, and base info saved, under this name instead of the name the host passes
// in.
constexpr const char kSettingName[] = "JWChartView";

}  // namespace

IMPLEMENT_DYNCREATE(JWChartView, SChartTimeBaseBaseView)

BEGIN_MESSAGE_MAP(JWChartView, SChartTimeBaseBaseView)
  ON_WM_CREATE()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_DESTROY()
  ON_WM_MOUSEWHEEL()
  ON_COMMAND(9079, &JWChartView::OnRecoverTick)
END_MESSAGE_MAP()

JWChartView::JWChartView() : SChartTimeBaseBaseView(kMaxPanes, kStudiesPerPane) {
  m_strViewTitle = LangText("IDS_CHARTVIEW-STRING_VIEW_TITLE");
  m_strViewName = m_strViewTitle;
}

JWChartView::~JWChartView() = default;

CString JWChartView::LangText(const char* key) const { return BKQuoteInterface::GetBKInterface().LangGetLangString(key); }

// The order matters. The repository joins the data interface before any study can use it, and the
// draw info and brush must exist before CreateAllTechWnd hands them to the panes.
int JWChartView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (SChartTimeBaseBaseView::OnCreate(lpCreateStruct) == -1) return -1;
  auto repository = std::make_unique<CChartDataRepository>();
  m_pRepository = repository.get();
  m_DataInterface.AddRepository(std::move(repository));
  initChartServiceList();
  initPartitions();
  CDC* dc = GetDC();
  m_pDrawInfo = std::make_unique<ChartDrawInfo>(dc);
  ReleaseDC(dc);
  // An existing brush is kept. vChangeCast replaces it when colours change.
  if (!m_pBkBrush) m_pBkBrush = std::make_unique<CBrush>(m_pDrawInfo->CommonProperty().m_crBackground);
  CreateAllTechWnd(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER);
  return 0;
}

// A service is kept only when it reports tick item numbers. A failed service list leaves the list
// empty.
void JWChartView::initChartServiceList() {
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  std::vector<BYTE> services;
  m_vecChartService.clear();
  if (!backend.bGetAllServiceID(services)) return;
  for (BYTE service : services) {
    std::vector<WORD> items;
    if (backend.bGetTickItemNoByService(service, items)) m_vecChartService.push_back(service);
  }
}

// Each entry is total columns, first column, column span, total rows, first row, row span. In the
// two-pane layout, the price pane takes rows 0 and 1 of 3 and the volume pane takes row 2.
void JWChartView::initPartitions() {
  m_vecPartition = {
      {{1, 0, 1, 1, 0, 1}},
      {{1, 0, 1, 3, 0, 2}, {1, 0, 1, 3, 2, 1}},
  };
  if (m_nMaxTechWnd != kMaxPanes) {
    CString text;
    text.Format("You forget to modify 'JWChartView::initPartitions()' of file : %s line : %d", __FILE__, __LINE__);
    MessageBox(text, nullptr, MB_OK);
    std::exit(EXIT_FAILURE);
  }
}

// Panes are created hidden at an off-screen spot, because changeLayout places and shows them.
// Sibling lists are set only once every pane exists.
void JWChartView::CreateAllTechWnd(DWORD style) {
  for (int i = 0; i < m_nMaxTechWnd; ++i) {
    auto pane = std::make_unique<TechWnd>(0, m_pDrawInfo.get(), m_pBkBrush.get(), i == 0 ? 0 : 1, 2);
    pane->CreatePane(style, CRect(-100, -100, -50, -50), this, static_cast<UINT>(i));
    pane->ShowWindow(SW_HIDE);
    m_vecTechWnd.push_back(pane.get());
    m_ownedPanes.push_back(std::move(pane));
  }
  for (TechWnd* pane : m_vecTechWnd) pane->setSibling(m_vecTechWnd);
}

void JWChartView::OnInitialUpdate() {
  m_DragDrop.Register(this);
  SChartTimeBaseBaseView::OnInitialUpdate();
}

// Every pane gets max(1, m_nStudiesPerPane) slots of -1. With neither volume item, pane 1 keeps
// -1, which CreateStudyByType still turns into a ticker study.
void JWChartView::InitStudyType2TechWnd() {
  m_vecStudyType.assign(static_cast<std::size_t>(m_nMaxTechWnd),
                        std::vector<int>(static_cast<std::size_t>(std::max(1, m_nStudiesPerPane)), -1));
  m_vecStudyType[0][0] = kTickerStudy;
  if (m_vecStudyType.size() > 1) {
    m_vecStudyType[1][0] = m_bHasItem483 ? kVolumeAmountStudy : (m_bHasItem413 ? kVolumeStudy : -1);
  }
}

std::unique_ptr<CStudy> JWChartView::CreateStudyByType(int type) {
  if (type == kVolumeStudy || type == kVolumeAmountStudy) {
    return g_CreateStudyByStdType(type, type == kVolumeStudy ? 1 : 2, m_pDrawInfo.get(), &m_DataInterface);
  }
  return std::make_unique<NewTickerStudy>(m_pDrawInfo.get(), &m_DataInterface);
}

// A pane index out of range is ignored. Only the first type is used, and m_bCreatingStudy stays
// set for the whole creation.
void JWChartView::CreateAllStudyInOneTechWndByStudyType(int pane, bool xScale, const std::vector<int>& types) {
  if (pane < 0 || pane >= static_cast<int>(m_vecTechWnd.size())) return;
  ChartCommonProperty& common = m_pDrawInfo->CommonProperty();
  common.m_bCreatingStudy = true;
  std::unique_ptr<CStudy> study = CreateStudyByType(types.empty() ? -1 : types.front());
  study->SetDateStyle(kAxisDateStyle);
  m_vecTechWnd[static_cast<std::size_t>(pane)]->vInitialStudy(std::move(study), xScale, kAxisDateStyle,
                                                               &m_DataInterface);
  common.m_bCreatingStudy = false;
}

// For example, m_nPaneCount 2 with only one rectangle computed gives 1, so loops over panes never
// index past m_vecPaneRect.
int JWChartView::PanesInUse() const {
  return std::min({m_nPaneCount, static_cast<int>(m_vecTechWnd.size()), static_cast<int>(m_vecPaneRect.size())});
}

// A count of 0, as vChangeCast passes, keeps the current count and only re-lays the panes out.
void JWChartView::changeLayout(int paneCount) {
  if (paneCount > 0 && paneCount <= m_nMaxTechWnd) m_nPaneCount = paneCount;
  if (m_nPaneCount <= 0 || m_vecPartition.empty() || !m_pDrawInfo) return;
  reCalcLayout();
  // The first pane's window starts below the title row, which the view draws at the top of the
  // first pane's rectangle.
  vSetTitlePos();
  const int inUse = PanesInUse();
  for (int i = 0; i < inUse; ++i) {
    TechWnd* pane = m_vecTechWnd[static_cast<std::size_t>(i)];
    if (pane->Study() == nullptr) {
      const std::vector<int> types =
          i < static_cast<int>(m_vecStudyType.size()) ? m_vecStudyType[static_cast<std::size_t>(i)] : std::vector<int>();
      CreateAllStudyInOneTechWndByStudyType(i, IsXScale(i), types);
    }
    CRect place = m_vecPaneRect[static_cast<std::size_t>(i)];
    // The first pane starts at the title's bottom but never past its own bottom. A pane at top 20
    // with the title ending at 37 starts at 37.
    if (i == 0) place.top = std::min(place.bottom, std::max(place.top, m_rcTitle.bottom));
    pane->MoveWindow(&place);
    pane->vRecalcRectangle();
    pane->ShowWindow(SW_SHOW);
    pane->Invalidate();
    pane->UpdateWindow();
  }
  // Panes out of use stay out of sight.
  for (std::size_t i = static_cast<std::size_t>(inUse); i < m_vecTechWnd.size(); ++i) m_vecTechWnd[i]->ShowWindow(SW_HIDE);
  // The decimals only grow here: for example, data with 4 decimals raises a draw info at 2 to 4,
  // while data with 1 leaves it at 2.
  m_pDrawInfo->CheckAndSetDisplayDenominator(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol);
  if (m_CurrentData.decimals > m_pDrawInfo->Decimals()) m_pDrawInfo->SetDecimals(m_CurrentData.decimals);
}

// The header is the view title rectangle less two pixels, and it is where the title row begins.
int JWChartView::getHeaderHeight() const { return GetViewTitleRect().Height() - 2; }

void JWChartView::reCalcLayout() {
  // The pane count is clamped to the layouts present. For example, a count of 2 uses layout index
  // 1, and any larger count also uses index 1.
  const std::size_t layout = static_cast<std::size_t>(std::clamp(m_nPaneCount, 1, static_cast<int>(m_vecPartition.size())) - 1);
  CRect client;
  GetClientRect(&client);
  m_vecPaneRect = plotpane::PaneRects(m_vecPartition[layout], client.Width(), client.Height(), getHeaderHeight());
}

// The row is one character of the view font plus one pixel tall, measured with that font selected
// and then restored.
void JWChartView::vSetTitlePos() {
  CRect client;
  GetClientRect(&client);
  CDC* dc = GetDC();
  CFont* previous = dc->SelectObject(GetViewFont());
  const int height = static_cast<int>(sizeGetChar(dc).cy) + 1;
  dc->SelectObject(previous);
  ReleaseDC(dc);
  const int top = getHeaderHeight();
  m_rcTitle = CRect(client.left, top, client.right, top + height);
}

// The background is filled even without draw info, in black, and the title is attempted in every
// draw state.
void JWChartView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const COLORREF background = m_pDrawInfo ? m_pDrawInfo->CommonProperty().m_crBackground : RGB(0, 0, 0);
  pDC->FillSolidRect(&client, background);
  if (m_nDrawState == kDrawUnsupported || m_nDrawState == kDrawNothing) {
    for (TechWnd* pane : m_vecTechWnd) pane->ShowWindow(SW_HIDE);
    vNotSupportSymbol(pDC);
  }
  if (m_bShowViewName) vDrawViewName(pDC);
  PaintIcon(pDC);
  drawTitle(pDC);
}

// Returns false when there are no items or the read fails. Otherwise it returns true only when the
// table gave at least one value per item; infos is filled with one entry per item in both cases.
bool JWChartView::getTitleInfo(std::vector<TitleInfo>& infos) {
  infos.clear();
  std::vector<K9Format> values;
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  if (m_vecItemNo.empty() ||
      !backend.bGetItemDataByItemNo(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol, m_vecItemNo, values)) {
    return false;
  }
  // The table leaves out the items it holds no value of: each value goes to its own item.
  const int tickPriceItem = backend.iGetTickPriceItemNo(m_curSymbol.m_cMarket);
  for (std::size_t i = 0; i < m_vecItemNo.size(); ++i) {
    TitleInfo info;
    double value = 0.0;
    info.shown = FindK9Value(values, m_vecItemNo[i], value) &&
                 (!plotpane::IsPriceItem(m_vecItemNo[i], tickPriceItem) || quote::IsPrice(value));
    info.value = K9Format(m_vecItemNo[i], value);
    if (i < m_vecItemInfo.size()) {
      info.name = m_vecItemInfo[i].m_strShortName;
      info.attribute = m_vecItemInfo[i].m_dwAttribute;
      info.maxWidth = m_vecItemInfo[i].m_nMaxWidth;
    }
    infos.push_back(info);
  }
  return values.size() >= m_vecItemNo.size();
}

void JWChartView::drawTitle(CDC* pDC) {
  std::vector<TitleInfo> infos;
  // A title with an item still without value names the symbol all the same.
  getTitleInfo(infos);
  // Skipped in the nothing state, when no item was read and before the draw info exists.
  if (m_nDrawState == kDrawNothing || infos.empty() || !m_pDrawInfo) return;
  CFont* previous = pDC->SelectObject(GetViewFont());
  // The title row is recomputed on each draw, so it follows font and size changes.
  vSetTitlePos();
  const ChartCommonProperty& common = m_pDrawInfo->CommonProperty();
  pDC->FillSolidRect(&m_rcTitle, common.m_crBackground);
  pDC->SetTextColor(common.m_crText);
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  // infos has one entry per item, so indexing m_vecItemNo by the same index stays in bounds.
  for (std::size_t i = 0; i < infos.size(); ++i) m_TopTitle.vSetValue(m_vecItemNo[i], infos[i].value, infos[i].shown);
  m_TopTitle.iReDrawAll(pDC, m_rcTitle, common.m_crText, common.m_crPrice);
  pDC->SetBkMode(previousMode);
  pDC->SelectObject(previous);
}

void JWChartView::vSetTitleData() {
  // Skipped with market 0 or in the nothing state.
  if (m_curSymbol.m_cMarket == 0 || m_nDrawState == kDrawNothing) return;
  m_TopTitle.vClearAllItem();
  m_TopTitle.SetSymbol(m_curSymbol);
  for (std::size_t i = 0; i < m_vecItemNo.size(); ++i) {
    const WORD item = m_vecItemNo[i];
    // The first two items are always added, blank and with the flag true. The named items after
    // them are added only in the normal state, while attributes are set for every item that has
    // info.
    if (i < 2) {
      m_TopTitle.vNewItem(item, "", K9Format(), true);
    } else if (m_nDrawState == kDrawNormal) {
      m_TopTitle.vNewItem(item, i < m_vecItemInfo.size() ? m_vecItemInfo[i].m_strShortName : CString(),
                          K9Format(item, 0.0), false);
    }
    if (i < m_vecItemInfo.size()) m_TopTitle.vSetValueAttribute(item, m_vecItemInfo[i].m_dwAttribute);
  }
}

// Panes are shut down before the fonts and colours reload. Each pane gets the new brush, and
// changeLayout(0) then rebuilds their studies at the current count.
void JWChartView::vChangeCast() {
  SChartTimeBaseBaseView::vChangeCast();
  if (!m_pDrawInfo) return;
  shutdownTechWnds();
  CDC* dc = GetDC();
  m_pDrawInfo->vLoadFontsAndColours(dc, GetViewFont());
  ReleaseDC(dc);
  m_pBkBrush = std::make_unique<CBrush>(m_pDrawInfo->CommonProperty().m_crBackground);
  for (TechWnd* pane : m_vecTechWnd) pane->setBkColor(m_pBkBrush.get());
  changeLayout(0);
  Invalidate();
}

void JWChartView::InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                                  const CString& extra) {
  SChartTimeBaseBaseView::InitialViewInfo(cfg, name, id, index, extra);
  // The view's own group is used first, and the system default group when the view has none.
  m_strSymbolGroup = cfg != nullptr ? cfg->GetViewSymbolGroup(name, id) : CString();
  if (m_strSymbolGroup.IsEmpty() && cfg != nullptr) m_strSymbolGroup = cfg->GetSystemSymbolGroupDefault();
  CSymbolInfo symbol;
  GetCfgorSyncSymbolInfo(cfg, name, id, symbol);
  // An unsupported symbol is still shown, in the unsupported state. An unauthorised or unknown one
  // is replaced by the group's first supported symbol, and without one the view returns before
  // loading any settings.
  if (!bIsCheckSymbolSupportView(symbol.m_cMarket, symbol.m_strSymbol)) {
    m_nDrawState = kDrawUnsupported;
  } else if (!bIsAuthService(symbol.m_cMarket) ||
             !BKQuoteInterface::GetBKInterface().bIsSymbolIDExist(symbol.m_cMarket, symbol.m_strSymbol)) {
    if (!bGetSupportFirstSymbolInfo(cfg, m_strSymbolGroup, symbol)) {
      m_nDrawState = kDrawNothing;
      return;
    }
  }
  ShowSymbol(symbol);
  LoadViewDrawInfoFormCFG(cfg, kSettingName, id);
  ReadTrendLineData(m_curSymbol);
  readHistory(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol);
  vChangeCast();
}

// The group, then the draw info, then the base info, the last under kSettingName.
void JWChartView::SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) {
  if (cfg != nullptr) cfg->SaveViewSymbolGroup(name, id, m_strSymbolGroup);
  SaveViewDrawInfoToCFG(cfg, name, id);
  SaveViewBaseInfo(cfg, kSettingName, id, index);
}

void JWChartView::SaveViewDrawInfoToCFG(VQDCfgIO2* cfg, const CString& name, int id) {
  SChartTimeBaseBaseView::SaveViewDrawInfoToCFG(cfg, name, id);
}

void JWChartView::LoadViewDrawInfoFormCFG(VQDCfgIO2* cfg, const CString& name, int id) {
  SChartTimeBaseBaseView::LoadViewDrawInfoFormCFG(cfg, name, id);
}

void JWChartView::ToolBarDropDown() {}

// Studies are released while their windows still exist. m_vecTechWnd is emptied before the owning
// pointers go, and the repository is deleted with the data interface, hence the null.
void JWChartView::OnDestroy() {
  for (TechWnd* pane : m_vecTechWnd) {
    if (pane->Study() != nullptr) pane->vReleaseStudy();
  }
  for (TechWnd* pane : m_vecTechWnd) pane->DestroyWindow();
  m_vecTechWnd.clear();
  m_ownedPanes.clear();
  m_DataInterface.DeleteAll();
  m_pRepository = nullptr;
  SChartTimeBaseBaseView::OnDestroy();
}

// The wheel goes only to the first pane whose screen rectangle holds the point. TRUE is returned
// even when no pane does.
BOOL JWChartView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  for (TechWnd* pane : m_vecTechWnd) {
    CRect place;
    pane->GetWindowRect(&place);
    if (place.PtInRect(pt)) {
      pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(nFlags), static_cast<WORD>(zDelta)),
                        MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
      break;
    }
  }
  return TRUE;
}
