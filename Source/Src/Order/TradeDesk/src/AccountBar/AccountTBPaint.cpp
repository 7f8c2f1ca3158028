// The money bar's visible side: fonts and colours, the painted row of captions over values, the
// text of each caption, and the chosen captions per counter group with their settings file, menu
// and chooser.
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "BarParts.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/PaintBuffer.h"
#include "SharedState/SyncInfo.h"
#include "TradeCore/EditControls.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/AccountTB.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace {

// The description of what a paint draws, kept in one string whose room is reused (UI thread only).
std::string& PaintDescription() {
  static std::string description;
  return description;
}

// A font as a description names it: its handle (0 for none).
long long FontKey(const CFont* font) {
  return font == nullptr ? 0 : static_cast<long long>(reinterpret_cast<std::intptr_t>(font->m_hObject));
}

// Appends numbers to a description, each followed by a separator.
void Describe(std::string& description, std::initializer_list<long long> numbers) {
  for (const long long number : numbers) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    description.append(text, end).append(1, ';');
  }
}

constexpr COLORREF kAvailableColour = RGB(255, 192, 64);
constexpr COLORREF kCaptionColour = RGB(200, 200, 200);
constexpr int kMinCellWidth = 70;
constexpr UINT kCellTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kBarColumnMenuItem = 10001;

}  // namespace

CString FormatThousands(const CString& text) {
  std::string digits = text.str();
  std::string sign;
  if (digits.find('-') != std::string::npos && !digits.empty() && digits[0] == '-') {
    sign = "-";
    digits.erase(0, digits.find_first_not_of('-') == std::string::npos ? digits.size() : digits.find_first_not_of('-'));
  }
  const std::size_t point = digits.find('.');
  const long end = static_cast<long>(point == std::string::npos ? digits.size() : point);
  for (long at = end - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return CString((sign + digits).c_str());
}

void CAccountTB::vChangeCast() {
  m_crBackground = CSyncInfo::GetSettingCFG().SYS_crGetOtherColor("COLOR_LISTCTL_BACKGROUND");
  m_pParts->figureColour = CSyncInfo::GetSettingCFG().SYS_crGetOtherColor("COLOR_LISTCTL_DATANUMBER");
  Invalidate(TRUE);
}

void CAccountTB::OnDraw(CDC* pDC) { OnMyDrawEx(pDC); }

void CAccountTB::OnMyDraw(CDC* pDC) {
  if (pDC != nullptr) {
    OnMyDrawEx(pDC);
    return;
  }
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  OnMyDrawEx(&dc);
}

void CAccountTB::OnMyDrawEx(CDC* pDC) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || m_pParts->fonts.Caption() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // Drawn into the picture kept with the bar, then shown: a push makes no picture of its own.
  CDC* buffer = m_pPaintBuffer->Begin(client);
  CDC& dc = buffer != nullptr ? *buffer : *pDC;
  CBrush background(m_crBackground);
  // The kept picture is drawn again only where it changed: a push changes a few figures, and a
  // cell whose texts, place, fonts and colours are as the picture shows them stays as it is.
  std::string& drawn = PaintDescription();
  drawn.clear();
  Describe(drawn, {client.left, client.top, client.right, client.bottom, static_cast<long long>(m_crBackground),
                   static_cast<long long>(m_pParts->figureColour)});
  Describe(drawn, {FontKey(m_pParts->fonts.Caption()), FontKey(m_pParts->fonts.Value()), FontKey(m_pParts->fonts.Big())});
  const bool whole = !m_pPaintBuffer->Shows(0, drawn) || buffer == nullptr;
  if (whole) dc.FillRect(&client, &background);
  CPen pen(PS_SOLID, 1, m_pParts->figureColour);
  CPen* oldPen = dc.SelectObject(&pen);
  CFont* oldFont = dc.SelectObject(m_pParts->fonts.Caption());
  dc.SetBkMode(TRANSPARENT);
  CRect captionRect(1, client.top + 3, client.right, 16);
  CRect valueRect(1, 17, client.right, client.bottom - 2);

  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, Order_GetQryAmountFlag());
  CStringArray captions;
  captions.Copy(m_pParts->columns.Chosen(tradedesk::BarColumns::CurrentGroup()));
  for (int i = 0; i < captions.GetSize(); ++i) {
    const CString& caption = captions[i];
    const CString value = tradedesk::BarCaptionText(caption, info);
    dc.SelectObject(m_pParts->fonts.Caption());
    int width = std::max(static_cast<int>(dc.GetTextExtent(caption).cx), kMinCellWidth);
    const bool available = caption == "可用资金";
    dc.SelectObject(available ? m_pParts->fonts.Big() : m_pParts->fonts.Value());
    // A figure wider than its caption's cell widens the cell: it is never cut.
    width = std::max(width, static_cast<int>(dc.GetTextExtent(value).cx));
    drawn.clear();
    drawn.append(caption.GetString()).append(1, '\n').append(value.GetString()).append(1, '\n');
    Describe(drawn, {captionRect.left, width});
    const bool shown = m_pPaintBuffer->Shows(static_cast<std::size_t>(i) + 1, drawn) && !whole;
    if (shown) {
      valueRect.left += width + 9;
      captionRect.left += width + 9;
      continue;
    }
    // The cell from its separator to the next one's.
    const CRect cell(captionRect.left, client.top, captionRect.left + width + 9, client.bottom);
    if (!whole) dc.FillRect(&cell, &background);
    dc.SetTextColor(available ? kAvailableColour : m_pParts->figureColour);
    valueRect.right = valueRect.left + width + 8;
    dc.DrawText(value, &valueRect, kCellTextFormat);
    valueRect.left = valueRect.right + 1;
    dc.SelectObject(m_pParts->fonts.Caption());
    dc.SetTextColor(kCaptionColour);
    dc.MoveTo(captionRect.left, client.top + 3);
    dc.LineTo(captionRect.left, client.bottom - 2);
    captionRect.right = captionRect.left + width + 8;
    dc.DrawText(caption, &captionRect, kCellTextFormat);
    captionRect.left = captionRect.right + 1;
  }
  // What is left of the row after the cells, where fewer or narrower cells stood before.
  if (!whole && captionRect.left < client.right) {
    const CRect rest(captionRect.left, client.top, client.right, client.bottom);
    dc.FillRect(&rest, &background);
  }
  if (captions.GetSize() > 0) captionRect.right = captionRect.left - 1;
  const int x = captionRect.right + 1;
  dc.SelectObject(oldFont);
  dc.SelectObject(oldPen);
  if (buffer != nullptr) m_pPaintBuffer->Show(*pDC);
  m_pParts->button.PlaceAt(x, client.top + 8, (client.bottom - 7) - (client.top + 8));
}

// ---- Column menu

LRESULT CAccountTB::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
  tradedesk::ShowColumnMenu(*this, kBarColumnMenuItem, wParam, lParam);
  return Default();
}

void CAccountTB::SetColumnInfo() {
  if (m_pParts->columns.Choose(*this)) OnMyDraw(nullptr);
}
