// The memo: a plain-text view made for long logs (no undo history, lines never limited).
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "ControlImpl.h"
#include "StdCtrls.h"
#include "Text.h"

namespace {

// A double click first selects the word, as the desktop's edit does, then runs OnDblClick.
class MemoWidget : public QPlainTextEdit {
public:
    TMemo* memo = nullptr;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        Fire(memo->OnDblClick, memo);
    }
};

// Line breaks of any platform become the view's own.
QString Unified(const AnsiString& text)
{
    QString unified = ToQString(text);
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified;
}

// The document always holds one block; an empty memo is told apart from one empty line by
// `hasLines`.
class MemoLines : public TStrings {
public:
    explicit MemoLines(MemoWidget* view) : view_(view) {}

    int Add(const AnsiString& line) override
    {
        QScrollBar* bar = view_->verticalScrollBar();
        const bool following = bar->value() == bar->maximum();
        QTextCursor cursor(view_->document());
        cursor.movePosition(QTextCursor::End);
        const int index = Count();
        if (hasLines) cursor.insertBlock();
        cursor.insertText(Unified(line));
        hasLines = true;
        if (following) bar->setValue(bar->maximum());
        return index;
    }
    void Clear() override
    {
        view_->clear();
        hasLines = false;
    }
    int Count() const override { return hasLines ? view_->document()->blockCount() : 0; }
    AnsiString Get(int index) const override { return ToAnsi(Block(index).text()); }
    void Put(int index, const AnsiString& line) override
    {
        QTextCursor cursor(Block(index));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(Unified(line));
    }

    bool hasLines = false;

private:
    QTextBlock Block(int index) const
    {
        if (index < 0 || index >= Count()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
        return view_->document()->findBlockByNumber(index);
    }

    MemoWidget* view_;
};

MemoWidget* ViewOf(const TControl* control) { return static_cast<MemoWidget*>(control->Impl().widget.data()); }

void SetScrollBars(QPlainTextEdit* view, TScrollStyle style)
{
    const bool vertical = style == ssVertical || style == ssBoth;
    const bool horizontal = style == ssHorizontal || style == ssBoth;
    view->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

}  // namespace

TMemo::TMemo(TComponent* owner)
    : TControl(owner, std::make_unique<TImpl>(MakeWidget<MemoWidget>())),
      Lines(std::make_unique<MemoLines>(ViewOf(this))),
      Text([this] { return ToAnsi(ViewOf(this)->toPlainText()); },
           [this](const AnsiString& v) {
               ViewOf(this)->setPlainText(Unified(v));
               static_cast<MemoLines&>(*Lines).hasLines = !v.empty();
           }),
      SelText([this] {
                  QString selected = ViewOf(this)->textCursor().selectedText();
                  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
                  return ToAnsi(selected);
              },
              [this](const AnsiString& v) {
                  QTextCursor cursor = ViewOf(this)->textCursor();
                  cursor.insertText(Unified(v));
                  ViewOf(this)->setTextCursor(cursor);
              }),
      SelStart([this] { return ViewOf(this)->textCursor().selectionStart(); },
               [this](const int& v) {
                   QTextCursor cursor = ViewOf(this)->textCursor();
                   cursor.setPosition(v);
                   ViewOf(this)->setTextCursor(cursor);
               }),
      SelLength([this] {
                    const QTextCursor cursor = ViewOf(this)->textCursor();
                    return cursor.selectionEnd() - cursor.selectionStart();
                },
                [this](const int& v) {
                    QTextCursor cursor = ViewOf(this)->textCursor();
                    cursor.setPosition(cursor.selectionStart());
                    cursor.setPosition(cursor.position() + v, QTextCursor::KeepAnchor);
                    ViewOf(this)->setTextCursor(cursor);
                }),
      ReadOnly([this] { return ViewOf(this)->isReadOnly(); }, [this](const bool& v) { ViewOf(this)->setReadOnly(v); }),
      ScrollBars([this] {
                     const bool vertical = ViewOf(this)->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
                     const bool horizontal = ViewOf(this)->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
                     return vertical ? (horizontal ? ssBoth : ssVertical) : (horizontal ? ssHorizontal : ssNone);
                 },
                 [this](const TScrollStyle& v) { SetScrollBars(ViewOf(this), v); }),
      WordWrap([this] { return ViewOf(this)->lineWrapMode() == QPlainTextEdit::WidgetWidth; },
               [this](const bool& v) {
                   ViewOf(this)->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
               })
{
    MemoWidget* view = ViewOf(this);
    view->memo = this;
    view->setUndoRedoEnabled(false);
    view->resize(185, 89);
    SetScrollBars(view, ssNone);
    QObject::connect(view, &QPlainTextEdit::textChanged, view, [this] { Fire(OnChange, this); });
}

TMemo::~TMemo() = default;

void TMemo::SelectAll() { ViewOf(this)->selectAll(); }
