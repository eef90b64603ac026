// The memo: a plain-text view made for long logs (no undo history; the lines may be capped).
#include <algorithm>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimer>
#include <QTextBlock>

#include "ControlImpl.h"
#include "StdCtrls.h"
#include "Text.h"

namespace {

// A double click first selects the word, as the desktop's edit does, then runs OnDblClick.
class MemoWidget : public QPlainTextEdit {
public:
    TMemo* memo = nullptr;
    using QPlainTextEdit::firstVisibleBlock;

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
// `hasLines`. Added lines wait in `pending_` until the next round of events (or until someone
// reads the lines) and then go into the document in one edit, so appending costs the same
// however many lines the memo holds. Under a cap (the document's maximum block count) the
// oldest lines make room for a batch just before it goes in, and the waiting lines never
// outnumber the cap.
class MemoLines : public TStrings {
public:
    explicit MemoLines(MemoWidget* view) : view_(view) {}

    int Add(const AnsiString& line) override
    {
        const QStringList lines = Unified(line).split(QLatin1Char('\n'));
        pending_.append(lines);
        const int cap = view_->maximumBlockCount();
        if (cap > 0 && pending_.size() > cap) pending_.remove(0, pending_.size() - cap);
        if (!flushQueued_) {
            flushQueued_ = true;
            // The next round of events, or, right after a flush, when the interval has passed:
            // a stream of lines (the engine logs one per notification) goes in as batches, so
            // neither the edit nor the painting is paid once per line.
            const qint64 sinceFlush = lastFlush_.isValid() ? lastFlush_.elapsed() : FlushIntervalMs;
            QTimer::singleShot(std::max<qint64>(0, FlushIntervalMs - sinceFlush), view_, [this] { Flush(); });
        }
        return std::max(0, Count() - static_cast<int>(lines.size()));
    }
    void Clear() override
    {
        pending_.clear();
        view_->clear();
        hasLines = false;
    }
    int Count() const override
    {
        const int cap = view_->maximumBlockCount();
        return cap > 0 ? std::min(Uncapped(), cap) : Uncapped();
    }
    AnsiString Get(int index) const override { return ToAnsi(Block(index).text()); }
    void Put(int index, const AnsiString& line) override
    {
        QTextCursor cursor(Block(index));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(Unified(line));
    }

    // Puts the waiting lines into the document. The view follows them while it shows the end;
    // else the lines in view stay in view while they are held.
    void Flush()
    {
        flushQueued_ = false;
        if (pending_.isEmpty()) return;
        lastFlush_.start();
        QScrollBar* bar = view_->verticalScrollBar();
        const bool following = bar->value() == bar->maximum();
        const QTextBlock top = view_->firstVisibleBlock();
        const int topBlock = top.blockNumber();
        const int topLineInBlock = bar->value() - top.firstLineNumber();
        const int dropped = DropOldest();
        QTextDocument* document = view_->document();
        QTextCursor cursor(document);
        // Placed inside the edit, the cursor lays out no block (a layout that a block keeps
        // costs kilobytes while the pane is hidden).
        cursor.beginEditBlock();
        cursor.setPosition(document->characterCount() - 1);
        if (hasLines) cursor.insertBlock();
        cursor.insertText(pending_.join(QLatin1Char('\n')));
        cursor.endEditBlock();
        hasLines = true;
        pending_.clear();
        if (following) {
            bar->setValue(bar->maximum());
        } else if (dropped > 0) {
            // The view keeps its top block by number: move it back over the dropped lines, or
            // to the oldest line held once its own lines are gone.
            const QTextBlock kept = document->findBlockByNumber(topBlock - dropped);
            bar->setValue(kept.isValid() ? kept.firstLineNumber() + topLineInBlock : 0);
        }
    }

    bool hasLines = false;

private:
    int Held() const { return hasLines ? view_->document()->blockCount() : 0; }
    int Uncapped() const { return Held() + static_cast<int>(pending_.size()); }

    // Drops the oldest lines held that the waiting ones leave no room for under the cap, and
    // returns how many. (The document would drop them after the edit, but would lay out each
    // one first.) The drop goes unannounced: OnChange comes with the new lines.
    int DropOldest()
    {
        const int held = Held();
        const int excess = Uncapped() - Count();
        if (excess == 0) return 0;
        const QSignalBlocker quiet(view_);
        QTextDocument* document = view_->document();
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        const int end = excess < held ? document->findBlockByNumber(excess).position() : document->characterCount() - 1;
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        hasLines = excess < held;
        return std::min(excess, held);
    }

    QTextBlock Block(int index) const
    {
        const_cast<MemoLines*>(this)->Flush();
        if (index < 0 || index >= Count()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
        return view_->document()->findBlockByNumber(index);
    }

    MemoWidget* view_;
    static constexpr qint64 FlushIntervalMs = 20;
    QStringList pending_;  // one entry a line
    bool flushQueued_ = false;
    QElapsedTimer lastFlush_;
};

// The view with every added line in it, for reading or changing its text or selection.
MemoWidget* ViewOf(const TMemo* memo)
{
    static_cast<MemoLines&>(*memo->Lines).Flush();
    return static_cast<MemoWidget*>(memo->Impl().widget.data());
}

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
      Lines(std::make_unique<MemoLines>(static_cast<MemoWidget*>(Impl().widget.data()))),
      Text([this] { return ToAnsi(ViewOf(this)->toPlainText()); },
           [this](const AnsiString& v) {
               Lines->Clear();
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
      MaxLines([this] { return ViewOf(this)->maximumBlockCount(); },
               [this](const int& v) { ViewOf(this)->setMaximumBlockCount(v); }),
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
