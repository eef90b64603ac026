/*
 * Simulates a user for tests by sending Qt mouse and key events to the widget behind a control.
 * Mouse events for scrolling views go to their viewport, and the per-control helpers find the
 * rectangle of an item, tab or cell to click in its middle. Most helpers deliver their events
 * through QTest or sendEvent and return once they are handled. WaitUntil instead keeps processing
 * events and queued Synchronize calls while it polls a condition.
 */
#include "UserActions.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QAbstractItemView>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "Classes.h"
#include "ControlImpl.h"
#include "Text.h"

namespace {

QWidget* WidgetOf(TControl* control) { return control->Impl().widget.data(); }

// Mouse events of a scrolling view go to its viewport, as the desktop sends them.
QWidget* MouseTarget(QWidget* widget)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at)
{
    // The left button counts as held during press and double click, and as released after the
    // release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    // Delivered at once, before this returns.
    QApplication::sendEvent(target, &event);
}

}  // namespace

void UserClick(TControl* control)
{
    const QWidget* widget = MouseTarget(WidgetOf(control));
    // The middle of the mouse target, the viewport for scroll areas: 100 by 40 gives 50, 20.
    UserClickAt(control, widget->width() / 2, widget->height() / 2);
}

void UserClickAt(TControl* control, int x, int y)
{
    QTest::mouseClick(MouseTarget(WidgetOf(control)), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void UserDblClick(TControl* control)
{
    const QWidget* widget = MouseTarget(WidgetOf(control));
    UserDblClickAt(control, widget->width() / 2, widget->height() / 2);
}

void UserDblClickAt(TControl* control, int x, int y)
{
    QWidget* target = MouseTarget(WidgetOf(control));
    const QPoint at(x, y);
    SendMouse(target, QEvent::MouseButtonPress, at);
    SendMouse(target, QEvent::MouseButtonRelease, at);
    SendMouse(target, QEvent::MouseButtonDblClick, at);
    SendMouse(target, QEvent::MouseButtonRelease, at);
}

void UserKey(TControl* control, char key)
{
    QWidget* widget = WidgetOf(control);
    switch (key) {
    // The control characters become their keys; any other character is typed as itself.
    case 27: QTest::keyClick(widget, Qt::Key_Escape); break;
    case 13: QTest::keyClick(widget, Qt::Key_Return); break;
    case 8: QTest::keyClick(widget, Qt::Key_Backspace); break;
    case 9: QTest::keyClick(widget, Qt::Key_Tab); break;
    default: QTest::keyClick(widget, key); break;
    }
}

void UserType(TControl* control, const AnsiString& text)
{
    for (char key : text) UserKey(control, key);
}

void UserChoose(TComboBox* combo, int itemIndex)
{
    auto* box = static_cast<QComboBox*>(WidgetOf(combo));
    // The list must be open for its items to have a rectangle; the click chooses the item, and a
    // list still open afterwards is closed.
    box->showPopup();
    QAbstractItemView* list = box->view();
    const QRect item = list->visualRect(list->model()->index(itemIndex, box->modelColumn()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    if (box->view()->isVisible()) box->hidePopup();
}

void UserTurnPage(TPageControl* pages, int pageIndex)
{
    QTabBar* bar = static_cast<QTabWidget*>(WidgetOf(pages))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(pageIndex).center());
}

void UserClickCell(TStringGrid* grid, int col, int row)
{
    auto* table = static_cast<QTableWidget*>(WidgetOf(grid));
    // Grid row to table row, as the grid numbers them.
    const QRect cell = table->visualRect(table->model()->index(row - grid->FixedRows, col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

void UserDrag(TTrackBar* bar, int position)
{
    auto* slider = static_cast<QSlider*>(WidgetOf(bar));
    // The thumb is held down while it moves and then released, as in a drag.
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
}

void UserCloseBox(TForm* form) { WidgetOf(form)->close(); }

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return QTest::qWaitFor(
        [&] {
            // Synchronize calls queued for the main thread run between checks, so conditions that
            // depend on them can become true.
            CheckSynchronize();
            return condition();
        },
        static_cast<int>(timeout.count()));
}
