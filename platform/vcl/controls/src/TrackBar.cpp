/*
 * Wraps a QSlider as TTrackBar: Min, Max, Position, Frequency, PageSize and LineSize forward
 * straight to the slider. Orientation, tick marks and tick style together decide a single Qt tick
 * position, so TrackBarImpl keeps all three. Each setter stores its value and recomputes the
 * ticks, and ApplyOrientation calls ApplyTicks because which side counts as below or right depends
 * on the orientation. Every change of value fires OnChange.
 */
#include <QSlider>

#include "ComCtrls.h"
#include "ControlImpl.h"

namespace {

struct TrackBarImpl : TControl::TImpl {
    TrackBarImpl() : TImpl(MakeWidget<QSlider>(Qt::Horizontal)) {}
    QSlider* Slider() const { return static_cast<QSlider*>(widget.data()); }

    // A vertical bar has Min at the top, and the Up key moves toward it, as on the desktop
    // the program was designed for.
    void ApplyOrientation(TTrackBarOrientation value)
    {
        orientation = value;
        const bool vertical = value == trVertical;
        Slider()->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
        // Qt puts a vertical slider's minimum at the bottom; inverting the appearance puts it at
        // the top, and inverting the controls makes Up move toward it.
        Slider()->setInvertedAppearance(vertical);
        Slider()->setInvertedControls(vertical);
        ApplyTicks();
    }
    void ApplyTicks()
    {
        const bool vertical = orientation == trVertical;
        QSlider::TickPosition position = QSlider::NoTicks;
        // tsNone hides the ticks whatever tickMarks says.
        if (tickStyle != tsNone) {
            switch (tickMarks) {
            // For example tmBottomRight draws ticks to the right of a vertical bar and below a
            // horizontal one.
            case tmBottomRight: position = vertical ? QSlider::TicksRight : QSlider::TicksBelow; break;
            case tmTopLeft: position = vertical ? QSlider::TicksLeft : QSlider::TicksAbove; break;
            case tmBoth: position = QSlider::TicksBothSides; break;
            }
        }
        Slider()->setTickPosition(position);
    }

    // These defaults give ticks below a horizontal bar once the constructor applies them.
    TTrackBarOrientation orientation = trHorizontal;
    TTickMark tickMarks = tmBottomRight;
    TTickStyle tickStyle = tsAuto;
};

TrackBarImpl& ImplOf(const TControl* control) { return static_cast<TrackBarImpl&>(control->Impl()); }
QSlider* SliderOf(const TControl* control) { return ImplOf(control).Slider(); }

}  // namespace

TTrackBar::TTrackBar(TComponent* owner)
    : TControl(owner, std::make_unique<TrackBarImpl>()),
      Min([this] { return SliderOf(this)->minimum(); }, [this](const int& v) { SliderOf(this)->setMinimum(v); }),
      Max([this] { return SliderOf(this)->maximum(); }, [this](const int& v) { SliderOf(this)->setMaximum(v); }),
      Position([this] { return SliderOf(this)->value(); }, [this](const int& v) { SliderOf(this)->setValue(v); }),
      Frequency([this] { return SliderOf(this)->tickInterval(); }, [this](const int& v) { SliderOf(this)->setTickInterval(v); }),
      PageSize([this] { return SliderOf(this)->pageStep(); }, [this](const int& v) { SliderOf(this)->setPageStep(v); }),
      LineSize([this] { return SliderOf(this)->singleStep(); }, [this](const int& v) { SliderOf(this)->setSingleStep(v); }),
      Orientation([this] { return ImplOf(this).orientation; },
                  [this](const TTrackBarOrientation& v) { ImplOf(this).ApplyOrientation(v); }),
      TickMarks([this] { return ImplOf(this).tickMarks; },
                [this](const TTickMark& v) {
                    ImplOf(this).tickMarks = v;
                    ImplOf(this).ApplyTicks();
                }),
      TickStyle([this] { return ImplOf(this).tickStyle; },
                [this](const TTickStyle& v) {
                    ImplOf(this).tickStyle = v;
                    ImplOf(this).ApplyTicks();
                })
{
    // The class library's new bar: 0 to 10, a tick at each position, page 2.
    QSlider* slider = SliderOf(this);
    slider->setRange(0, 10);
    slider->setTickInterval(1);
    slider->setPageStep(2);
    slider->setSingleStep(1);
    slider->resize(150, 45);
    // Also sets the tick position, which the slider would otherwise leave at none.
    ImplOf(this).ApplyOrientation(trHorizontal);
    // valueChanged: every change of position, by the user or by code.
    QObject::connect(slider, &QSlider::valueChanged, slider, [this] { Fire(OnChange, this); });
}
