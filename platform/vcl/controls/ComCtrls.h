// Page control with its tab pages, and the track bar.
#pragma once

#include "Controls.h"

class TTabSheet;

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    TProperty<TTabSheet*> ActivePage;
    TProperty<int> ActivePageIndex;
    // Tabs in several rows when they do not fit: Qt keeps one row and adds scroll arrows.
    TProperty<bool> MultiLine;
    int PageCount() const;
    TTabSheet* Pages(int index) const;
    TNotifyEvent OnChange;  // the user turned to another page

private:
    friend class TTabSheet;
    void Insert(TTabSheet* page);
    void Remove(TTabSheet* page);
    std::vector<TTabSheet*> pages_;
};

// One page of a page control; its controls are placed from the top-left corner of the page
// area below the tabs. Setting PageControl adds it as the last page.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    TProperty<TPageControl*> PageControl;
    TProperty<AnsiString> Caption;
    int PageIndex() const;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

// A slider; on a vertical bar Min is at the top. OnChange runs on every change of Position,
// by the user or by code.
class TTrackBar : public TControl {
public:
    explicit TTrackBar(TComponent* owner);
    TProperty<int> Min;
    TProperty<int> Max;
    TProperty<int> Position;
    TProperty<int> Frequency;  // a tick every so many positions
    TProperty<int> PageSize;
    TProperty<int> LineSize;
    TProperty<TTrackBarOrientation> Orientation;
    TProperty<TTickMark> TickMarks;
    TProperty<TTickStyle> TickStyle;
    TNotifyEvent OnChange;
};
