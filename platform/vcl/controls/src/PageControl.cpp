// Page control and tab pages on QTabWidget.
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "ComCtrls.h"
#include "ControlImpl.h"
#include "Text.h"

namespace {

// Tabs as narrow as the desktop the program was designed for draws them, so that the designed
// page control holds all its tabs in one row where Qt's default padding would need arrows.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Horizontal padding inside each tab is 10 pixels. All other metrics come from the style
        // that the proxy wraps.
        if (metric == PM_TabBarTabHSpace) return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// changingByCode is set around changes the code makes to the tab widget, so that OnChange fires
// only when the user switches tabs.
struct PagesImpl : TControl::TImpl {
    PagesImpl() : TImpl(MakeWidget<QTabWidget>()) {}
    QTabWidget* Tabs() const { return static_cast<QTabWidget*>(widget.data()); }
    bool changingByCode = false;
    bool multiLine = false;
};

// A page's widget belongs to the page control's stack, which shows and hides it; Visible
// shows or hides its tab.
struct SheetImpl : TControl::TImpl {
    SheetImpl() : TImpl(MakeWidget<QWidget>()) {}
    void ApplyVisibility() override
    {
        // A sheet on no page control has no tab to show or hide. Insert calls this again once the
        // sheet is placed on a control.
        if (!pages) return;
        QTabWidget* tabs = pages->Tabs();
        tabs->setTabVisible(tabs->indexOf(widget), visible);
    }
    // Cleared by Remove and by the page control's destructor.
    PagesImpl* pages = nullptr;
    // Kept on the sheet so that a caption set before Insert still becomes the tab's text.
    QString caption;
};

PagesImpl& ImplOf(const TPageControl* control) { return static_cast<PagesImpl&>(control->Impl()); }
SheetImpl& ImplOf(const TTabSheet* sheet) { return static_cast<SheetImpl&>(sheet->Impl()); }

}  // namespace

TPageControl::TPageControl(TComponent* owner)
    : TWinControl(owner, std::make_unique<PagesImpl>()),
      ActivePage([this] { return static_cast<TTabSheet*>(ControlOf(ImplOf(this).Tabs()->currentWidget())); },
                 [this](TTabSheet* const& page) {
                     // A null page is ignored.
                     if (page) ActivePageIndex = page->PageIndex();
                 }),
      ActivePageIndex([this] { return ImplOf(this).Tabs()->currentIndex(); },
                      [this](const int& index) {
                          PagesImpl& impl = ImplOf(this);
                          // setCurrentIndex emits currentChanged synchronously, so the guard is up
                          // while it runs.
                          impl.changingByCode = true;
                          impl.Tabs()->setCurrentIndex(index);
                          impl.changingByCode = false;
                      }),
      MultiLine([this] { return ImplOf(this).multiLine; }, [this](const bool& v) { ImplOf(this).multiLine = v; })
{
    QTabWidget* tabs = ImplOf(this).Tabs();
    tabs->resize(289, 193);
    // Parented to the tab bar, so the style is deleted with it. It affects only the bar, not the
    // pages.
    auto* style = new CompactTabStyle;
    style->setParent(tabs->tabBar());
    tabs->tabBar()->setStyle(style);
    // Tabs keep their own width instead of stretching across the bar.
    tabs->tabBar()->setExpanding(false);
    tabs->setUsesScrollButtons(true);
    // Captions are never shortened; tabs that do not fit are reached with the scroll buttons.
    tabs->setElideMode(Qt::ElideNone);
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this] {
        if (!ImplOf(this).changingByCode) Fire(OnChange, this);
    });
}

TPageControl::~TPageControl()
{
    // Sheets that outlive the control must not call Remove on it, so their links are cut here.
    for (TTabSheet* page : pages_) {
        page->pageControl_ = nullptr;
        ImplOf(page).pages = nullptr;
    }
}

int TPageControl::PageCount() const { return static_cast<int>(pages_.size()); }

TTabSheet* TPageControl::Pages(int index) const
{
    // Indexes outside 0 to PageCount() - 1 throw, as the class library's lists do.
    if (index < 0 || index >= PageCount()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
    return pages_[static_cast<std::size_t>(index)];
}

void TPageControl::Insert(TTabSheet* page)
{
    PagesImpl& impl = ImplOf(this);
    SheetImpl& sheet = ImplOf(page);
    // Adding the first tab makes it current, which would otherwise fire OnChange.
    impl.changingByCode = true;
    // addTab takes over the widget's placement, so the sheet's own geometry is saved and put back
    // afterwards.
    const QRect geometry = sheet.widget->geometry();
    impl.Tabs()->addTab(sheet.widget, sheet.caption);
    impl.changingByCode = false;
    sheet.widget->setGeometry(geometry);
    sheet.pages = &impl;
    pages_.push_back(page);
    // Applies a Visible value that was set before the sheet had a tab.
    sheet.ApplyVisibility();
}

void TPageControl::Remove(TTabSheet* page)
{
    PagesImpl& impl = ImplOf(this);
    SheetImpl& sheet = ImplOf(page);
    impl.changingByCode = true;
    // The tab is removed only while the sheet's widget still exists; pages_ and the link back are
    // cleared either way.
    if (sheet.widget) impl.Tabs()->removeTab(impl.Tabs()->indexOf(sheet.widget));
    impl.changingByCode = false;
    sheet.pages = nullptr;
    std::erase(pages_, page);
}

TTabSheet::TTabSheet(TComponent* owner)
    : TWinControl(owner, std::make_unique<SheetImpl>()),
      PageControl([this] { return pageControl_; },
                  [this](TPageControl* const& pages) {
                      // Setting the same control again does nothing. A move removes the sheet
                      // first, then appends it as the last page of the new control.
                      if (pageControl_ == pages) return;
                      if (pageControl_) pageControl_->Remove(this);
                      pageControl_ = pages;
                      if (pageControl_) pageControl_->Insert(this);
                  }),
      Caption([this] { return ToAnsi(ImplOf(this).caption); },
              [this](const AnsiString& v) {
                  SheetImpl& impl = ImplOf(this);
                  impl.caption = ToQString(v);
                  // Without a page control only the stored caption changes.
                  if (impl.pages) impl.pages->Tabs()->setTabText(impl.pages->Tabs()->indexOf(impl.widget), impl.caption);
              })
{
}

TTabSheet::~TTabSheet()
{
    // Takes the sheet's tab out of its page control.
    if (pageControl_) pageControl_->Remove(this);
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    // Linear search of the control's page list; -1 when the sheet is on no control.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}
