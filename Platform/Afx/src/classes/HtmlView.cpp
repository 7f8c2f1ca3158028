// HTML views over a QTextBrowser that is kept from every outside resource: QTextDocument would
// otherwise read local files named by images and style sheets, and QTextBrowser would follow links.
#include <QImage>
#include <QRegularExpression>
#include <QTextBrowser>

#include <atomic>
#include <cstring>
#include <string>

#include "Afx/CHtmlView.h"
#include "Win32/CodePage.h"
#include "Afx/src/WindowCore.h"
#include "Afx/src/threads/UiThread.h"

namespace afx::detail {
namespace {

struct HtmlData final : ClassData {
  std::string location;
};

class SealedBrowser final : public QTextBrowser {
 public:
  explicit SealedBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
  }

  // Every resource the document names is answered here with an empty one. The answer must not
  // be a null variant: the document would then read a local file itself.
  QVariant loadResource(int type, const QUrl&) override {
    if (type == QTextDocument::ImageResource) {
      QImage empty(1, 1, QImage::Format_ARGB32);
      empty.fill(Qt::transparent);
      return empty;
    }
    return QString();
  }
};

class HtmlClass final : public WindowClass {
 public:
  const char* Name() const override { return CHtmlView::kClassName; }
  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    core.data = std::make_unique<HtmlData>();
    return new SealedBrowser(parent);
  }
  void ShowText(WindowCore&) const override {}  // the window text is no part of the page
  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CHtmlView>(); }
};

const HtmlClass g_htmlViewClass;
const WindowClassRegistration g_htmlViewRegistration(g_htmlViewClass);

// The text of a page's bytes: in the charset its head declares, else in the process code page.
QString PageText(const std::string& bytes) {
  static const QRegularExpression declared(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
  const auto head = QString::fromLatin1(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1024)));
  const QString charset = declared.match(head).captured(1).toLower();
  UINT codePage = 0;
  if (charset == u"gb2312" || charset == u"gbk" || charset == u"gb18030") codePage = 936;
  if (charset == u"big5") codePage = 950;
  if (charset == u"utf-8" || charset == u"utf8") codePage = CP_UTF8;
  const std::string utf8 = win32::ConvertCodePageLossy(bytes, codePage ? codePage : CP_ACP, CP_UTF8);
  // Linked style sheets are never loaded, and a link element in the body makes the document
  // drop the text that follows it: they go before the page is read.
  static const QRegularExpression links(QStringLiteral("<link\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  return QString::fromStdString(utf8).remove(links);
}

// The document of one view, reached by its window handle: a document kept after its window went
// only fails its loads.
class HtmlDocument final : public IHTMLDocument2, public IPersistStreamInit {
 public:
  explicit HtmlDocument(const CHtmlView& view) : window_(view.m_hWnd) {}

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IHTMLDocument2) {
      *ppvObject = static_cast<IHTMLDocument2*>(this);
    } else if (riid == IID_IPersistStreamInit) {
      *ppvObject = static_cast<IPersistStreamInit*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT InitNew() override { return Show(std::string()) ? S_OK : E_FAIL; }

  HRESULT Load(LPSTREAM pStm) override {
    if (pStm == nullptr) return E_POINTER;
    std::string bytes;
    char chunk[4096];
    ULONG read = 0;
    do {
      if (FAILED(pStm->Read(chunk, sizeof chunk, &read))) return E_FAIL;
      bytes.append(chunk, read);
    } while (read == sizeof chunk);
    // The bytes end at the first terminator, as a text page does.
    bytes.resize(std::strlen(bytes.c_str()));
    return Show(bytes) ? S_OK : E_FAIL;
  }

 private:
  ~HtmlDocument() = default;

  bool Show(const std::string& bytes) const {
    return CallOnUiThread(window_, false, [&] {
      WindowCore* core = CoreOf(window_);
      auto* browser = core ? qobject_cast<QTextBrowser*>(core->widget.data()) : nullptr;
      if (!browser) return false;
      if (bytes.empty()) {
        browser->clear();
      } else {
        browser->setHtml(PageText(bytes));
      }
      return true;
    });
  }

  HWND window_;
  std::atomic<ULONG> references_{1};
};

}  // namespace
}  // namespace afx::detail

const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IHTMLDocument2 = {0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
const IID IID_IPersistStreamInit = {0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};

using afx::detail::CoreOf;

IMPLEMENT_DYNAMIC(CHtmlView, CWnd)

BOOL CHtmlView::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CCreateContext* pContext) {
  return CWnd::Create(kClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, LPCTSTR, LPVOID, DWORD) {
  if (!lpszURL || std::strcmp(lpszURL, "about:blank") != 0) return;
  afx::detail::RunOnUiThread(m_hWnd, [&] {
    afx::detail::WindowCore* core = CoreOf(m_hWnd);
    auto* browser = core ? qobject_cast<QTextBrowser*>(core->widget.data()) : nullptr;
    if (!browser) return;
    browser->clear();
    core->Data<afx::detail::HtmlData>()->location = lpszURL;
  });
}

BOOL CHtmlView::LoadFromString(const char* page, int length) {
  if (!page) return FALSE;
  const std::string bytes(page, length < 0 ? std::strlen(page) : static_cast<std::size_t>(length));
  return afx::detail::CallOnUiThread(m_hWnd, FALSE, [&] {
    afx::detail::WindowCore* core = CoreOf(m_hWnd);
    auto* browser = core ? qobject_cast<QTextBrowser*>(core->widget.data()) : nullptr;
    if (!browser) return FALSE;
    browser->setHtml(afx::detail::PageText(bytes));
    return TRUE;
  });
}

LPDISPATCH CHtmlView::GetHtmlDocument() const {
  const bool navigated = afx::detail::CallOnUiThread(m_hWnd, false, [&] {
    afx::detail::WindowCore* core = CoreOf(m_hWnd);
    return core != nullptr && !core->Data<afx::detail::HtmlData>()->location.empty();
  });
  if (!navigated) return nullptr;
  return new afx::detail::HtmlDocument(*this);
}

CString CHtmlView::GetLocationURL() const {
  return afx::detail::CallOnUiThread(m_hWnd, CString(), [&] {
    afx::detail::WindowCore* core = CoreOf(m_hWnd);
    return core ? CString(core->Data<afx::detail::HtmlData>()->location) : CString();
  });
}
