#pragma once
// The base of the quote views: quote subscriptions, the receivers of the quote back end's
// notifications (the view overrides those it needs), the title control, symbol groups and link
// sync, drag and drop, sending an item to the order side and asking for a tick file. What it does
// for the order side and the back end is written to a journal that tests read.
#include <string>
#include <utility>
#include <vector>

#include "Afx/OleDragDrop.h"
#include "HubClient/MarketStatus.h"
#include "MarketBackend/BKQuoteInterface.h"
#include "PaneChrome/JWComVirtualBaseView.h"
#include "PricePaneRoot/TopTitle.h"
#include "PricePaneRoot/VQDDragDrop.h"

class CMenu;
class VQDCfgIO2;

using CDragFormatMap = std::vector<UINT>;
using CDropFormatMap = std::vector<std::pair<UINT, DROPEFFECT>>;

class VQDQuoteBaseView : public JWComVirtualBaseView, public CQuoteListener {
  DECLARE_DYNAMIC(VQDQuoteBaseView)

 public:
  ~VQDQuoteBaseView() override;

  // Receivers of the back end's notifications; the base ignores them.
  virtual void vRecvNewTick(unsigned char market, const CString& symbol);
  virtual void vRecvTickRecovery(unsigned char market, const CString& symbol);
  virtual void vRecvNewMemory(const CMemoryInfo* info);
  virtual void vRecvMemoryRecovery(const CMemoryInfo* info);
  virtual void vRecvDataCorrect(unsigned char market, const CString& symbol, char kind);
  virtual void vRecvNewMarketStatus(const CMarketStatus* status);
  virtual void vRecvMultiMarketStatusRecovery(const CMultiMarketStatusInfo* info);
  virtual void vDoSymbolUpdate(const std::vector<CSymbolUpdate>& updates);
  virtual void vReRegisterSymbols();

  // Settings, colours and groups.
  virtual void vChangeCast();
  virtual void SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index);
  virtual void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                               const CString& extra);
  virtual void ToolBarDropDown();
  virtual void ChangeSymbolGroup(VQDCfgIO2* cfg, const CString& group);
  virtual void SymbolGroupReExtend(VQDCfgIO2* cfg, const CString& group, const CView* sender);
  virtual void SymbolGroupChangedEX(VQDCfgIO2* cfg, const std::vector<CString>& groups, const CView* sender);
  virtual bool bIsCheckSymbolSupportView(unsigned char market, const CString& symbol);

  // Drag and drop.
  virtual BOOL DragData(UINT format, HGLOBAL& data);
  virtual BOOL DropData(UINT format, HGLOBAL data, DROPEFFECT effect, CPoint point);
  virtual void ExportDragMap(int kind, CDragFormatMap& map);
  virtual void ExportDropMap(int kind, CDropFormatMap& map);

  // Starts dragging what the view offers (its drag map of kind 1, filled by DragData) and follows
  // the mouse until the drop; the effect of the drop, DROPEFFECT_NONE when nothing was offered or
  // taken.
  DROPEFFECT StartDrag();

  void vRegisterSymbol(std::vector<CSymbolInfo>& symbols);
  void vUnregisterSymbol(std::vector<CSymbolInfo>& symbols);
  // Whether the user may see the service's data; true unless SetServiceAuthorised said no.
  bool bIsAuthService(unsigned char market);
  // The symbol the view starts with: the last one its link group announced; false when none.
  bool GetCfgorSyncSymbolInfo(VQDCfgIO2* cfg, const CString& name, int id, CSymbolInfo& symbol);
  void SaveViewBaseInfo(VQDCfgIO2* cfg, const CString& name, int id, int index);
  // The view-name band: the top of the client area, as high as the band even when the client
  // area is lower.
  CRect GetViewTitleRect() const;
  void vNotSupportSymbol(CDC* pDC);
  void vDrawViewName(CDC* pDC);
  void SendOrder(const CView* sender, unsigned char market, const CString& symbol, WORD item, unsigned char group,
                 int flag);
  bool bRequestTickFile(unsigned char market, const CString& symbol, const CString& text);
  // The first symbol of the group whose service is authorised and that the view supports and the
  // back end knows; false when there is none.
  bool bGetSupportFirstSymbolInfo(VQDCfgIO2* cfg, const CString& group, CSymbolInfo& symbol);
  // Menu builders: each adds its items at `position` and moves it past them.
  void ContextLinkRelateMenu(CMenu* menu, UINT& position);
  void ContextLinkTAMenu(CMenu* menu, UINT& position);
  void ContextLinkSymbolMenu(CMenu* menu, UINT& position, const CSymbolInfo& symbol);

  COLORREF m_crViewName = RGB(192, 192, 192);  // the view name's colour
  CTopTitle m_TopTitle;
  VQDDragDrop m_DragDrop;

  // Control face and journal.
  static void SetServiceAuthorised(unsigned char market, bool authorised);
  static void SetSyncSymbol(unsigned char group, const CSymbolInfo& symbol);
  static std::vector<std::string> Journal();
  static void ClearJournal();
  static void ResetControl();

 protected:
  VQDQuoteBaseView();
  static void Note(const std::string& line);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

 private:
  void OnQuoteNewTick(unsigned char market, const CString& symbol) override { vRecvNewTick(market, symbol); }
  void OnQuoteTickRecovery(unsigned char market, const CString& symbol) override { vRecvTickRecovery(market, symbol); }
  void OnQuoteNewMemory(const CMemoryInfo& info) override { vRecvNewMemory(&info); }
  void OnQuoteMemoryRecovery(const CMemoryInfo& info) override { vRecvMemoryRecovery(&info); }
  void OnQuoteDataCorrect(unsigned char market, const CString& symbol, char kind) override {
    vRecvDataCorrect(market, symbol, kind);
  }
  void OnQuoteMarketStatus(const CMarketStatus& status) override { vRecvNewMarketStatus(&status); }
  void OnQuoteMarketStatusRecovery(const CMultiMarketStatusInfo& info) override {
    vRecvMultiMarketStatusRecovery(&info);
  }
  void OnQuoteSymbolUpdate(const std::vector<CSymbolUpdate>& updates) override { vDoSymbolUpdate(updates); }
};
