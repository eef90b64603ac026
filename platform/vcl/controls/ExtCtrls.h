// Panel, shape and image.
#pragma once

#include "Controls.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    TProperty<AnsiString> Caption;  // shown centred
    TProperty<TBevelCut> BevelOuter;
    TProperty<TBevelCut> BevelInner;
    TProperty<int> BevelWidth;
    TProperty<TBorderStyle> BorderStyle;  // bsNone or bsSingle
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// A figure filled with the brush and outlined with the pen.
class TShape : public TControl {
public:
    explicit TShape(TComponent* owner);
    ~TShape() override;
    const std::unique_ptr<TBrush> Brush;
    const std::unique_ptr<TPen> Pen;
    TProperty<TShapeType> Shape;

private:
    TShapeType shape_ = stRectangle;
};

// Shows a picture at its own size from the top-left corner, or scaled to the control
// (Stretch, keeping its proportions with Proportional), or centred (Center). Transparent
// leaves a bitmap's transparent colour unpainted.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    const std::unique_ptr<TPicture> Picture;
    TProperty<bool> Stretch;
    TProperty<bool> Proportional;
    TProperty<bool> Center;
    TProperty<bool> Transparent;
};
