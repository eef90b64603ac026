// The string grid on QTableWidget: a fixed row is the table's header, the other rows are the
// table's rows one below their grid row.
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "ControlImpl.h"
#include "Grids.h"
#include "Text.h"

namespace {

// A cell's text as the class library draws it: from 2 pixels in at the top left, cut off at the
// cell's edge rather than shortened with an ellipsis, so a narrow column still shows "I/Q".
// The style draws the rest (background, selection, focus) as for any item.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws everything but the text; the text is then drawn here in the cell's font and
    // in the palette colour the style would pick.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        // With its text emptied the style cannot elide it; the copy in text is drawn below
        // instead.
        cell.text.clear();
        const QWidget* view = cell.widget;
        view->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        // The colour group follows the cell's state: disabled first, then active window, otherwise
        // inactive.
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : cell.state & QStyle::State_Active   ? QPalette::Active
                                                                                 : QPalette::Inactive;
        const bool selected = cell.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        // drawText clips to the rectangle, and the rectangle starts 2 pixels in from the cell's
        // left and top edges.
        painter->drawText(cell.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }
};

// Maps grid coordinates onto the table: with a fixed row, grid row 0 is the horizontal header and
// grid row r is table row r - 1; without one they are equal.
struct GridImpl : TControl::TImpl {
    GridImpl() : TImpl(MakeWidget<QTableWidget>()) {}

    QTableWidget* Table() const { return static_cast<QTableWidget*>(widget.data()); }

    void CheckCell(int col, int row) const
    {
        // Columns are checked against the table's columns and rows against the grid's count, which
        // includes the fixed row.
        if (col < 0 || col >= Table()->columnCount() || row < 0 || row >= RowCount())
            throw Exception("Grid index out of range (" + IntToStr(col) + ", " + IntToStr(row) + ")");
    }
    // For example 4 table rows plus the fixed row give 5 grid rows.
    int RowCount() const { return Table()->rowCount() + fixedRows; }

    AnsiString Cell(int col, int row) const
    {
        CheckCell(col, row);
        // A cell or header never set has no item and reads as an empty string.
        const QTableWidgetItem* item =
            row < fixedRows ? Table()->horizontalHeaderItem(col) : Table()->item(row - fixedRows, col);
        return item ? ToAnsi(item->text()) : AnsiString();
    }
    void SetCell(int col, int row, const AnsiString& text)
    {
        CheckCell(col, row);
        if (row < fixedRows) {
            // The header takes ownership of the new item and drops the one it replaces.
            Table()->setHorizontalHeaderItem(col, new QTableWidgetItem(ToQString(text)));
            return;
        }
        QTableWidgetItem* item = Table()->item(row - fixedRows, col);
        // Items are created on the first write to a cell.
        if (!item) {
            item = new QTableWidgetItem;
            Table()->setItem(row - fixedRows, col, item);
        }
        item->setText(ToQString(text));
    }

    void SetRowCount(int rows)
    {
        // Clamped at 0: asking for 0 rows with a fixed row leaves 0 table rows, and RowCount still
        // reports 1.
        Table()->setRowCount(std::max(rows - fixedRows, 0));
        KeepCurrentCell();
    }

    // Fixed rows: 0 or 1. The texts of the row that changes side move with it.
    void SetFixedRows(int rows)
    {
        // Any positive count becomes 1, because only the one header row can stand for a fixed row.
        rows = rows > 0 ? 1 : 0;
        if (rows == fixedRows) return;
        QTableWidget* table = Table();
        // Table row 0 moves into the header and is removed, so the grid keeps its number of rows:
        // 5 table rows become a header plus 4 rows.
        if (rows == 1) {
            for (int col = 0; col < table->columnCount(); ++col) {
                const QTableWidgetItem* item = table->item(0, col);
                table->setHorizontalHeaderItem(col, new QTableWidgetItem(item ? item->text() : QString()));
            }
            if (table->rowCount() > 0) table->removeRow(0);
        } else {
            // The header's texts move back into a new first table row.
            table->insertRow(0);
            for (int col = 0; col < table->columnCount(); ++col) {
                const QTableWidgetItem* header = table->horizontalHeaderItem(col);
                table->setItem(0, col, new QTableWidgetItem(header ? header->text() : QString()));
            }
        }
        fixedRows = rows;
        // The header is visible only while it stands for a fixed row.
        table->horizontalHeader()->setVisible(fixedRows == 1);
        KeepCurrentCell();
    }

    void SetRowHeight(int height)
    {
        rowHeight = height;
        QHeaderView* rows = Table()->verticalHeader();
        // Lowering the minimum lets heights below the header's default minimum take effect.
        rows->setMinimumSectionSize(1);
        rows->setDefaultSectionSize(height);
        // The default applies only to rows added later, so existing rows are set one by one.
        for (int row = 0; row < Table()->rowCount(); ++row) Table()->setRowHeight(row, height);
        Table()->horizontalHeader()->setFixedHeight(height + 1);
    }

    void SetOptions(const TGridOptions& value)
    {
        options = value;
        QTableWidget* table = Table();
        // Qt has one switch for all grid lines, so either line option turns them all on.
        table->setShowGrid(value.Contains(goVertLine) || value.Contains(goHorzLine));
        table->setSelectionBehavior(value.Contains(goRowSelect) ? QAbstractItemView::SelectRows
                                                                : QAbstractItemView::SelectItems);
        table->setSelectionMode(value.Contains(goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                              : QAbstractItemView::SingleSelection);
        // With goEditing a cell opens for editing on a double click or the platform's edit key;
        // without it never.
        table->setEditTriggers(value.Contains(goEditing) ? QAbstractItemView::DoubleClicked |
                                                               QAbstractItemView::EditKeyPressed
                                                         : QAbstractItemView::NoEditTriggers);
    }

    void SetScrollBars(TScrollStyle style)
    {
        scrollBars = style;
        const bool vertical = style == ssVertical || style == ssBoth;
        const bool horizontal = style == ssHorizontal || style == ssBoth;
        Table()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        Table()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }

    // A grid always has a current cell: the first one that is not fixed, until the user or the
    // program moves it.
    void KeepCurrentCell()
    {
        QTableWidget* table = Table();
        // Sets a current cell only when there is none, a row exists and a column lies past the
        // fixed ones: 5 columns with 1 fixed column give table cell (0, 1).
        if (table->currentRow() < 0 && table->rowCount() > 0 && table->columnCount() > fixedCols)
            table->setCurrentCell(0, fixedCols);
    }

    // Returns grid coordinates: only the first selected range counts, and its rows are shifted
    // down by the fixed row.
    TGridRect Selection() const
    {
        const QTableWidget* table = Table();
        const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
        TGridRect rect;
        if (!ranges.isEmpty()) {
            const QTableWidgetSelectionRange& range = ranges.first();
            rect = {range.leftColumn(), range.topRow() + fixedRows, range.rightColumn(), range.bottomRow() + fixedRows};
        } else {
            // With nothing selected the current cell stands for the selection, at least table row
            // 0 and column fixedCols.
            const int row = std::max(table->currentRow(), 0) + fixedRows;
            const int col = std::max(table->currentColumn(), fixedCols);
            rect = {col, row, col, row};
        }
        // With row selection the rectangle spans from the first non-fixed column to the last.
        if (options.Contains(goRowSelect)) {
            rect.Left = fixedCols;
            rect.Right = table->columnCount() - 1;
        }
        return rect;
    }

    void Select(const TGridRect& rect)
    {
        QTableWidget* table = Table();
        // The old selection is cleared first, so only the new range stays selected; the current
        // cell moves to its top left corner.
        table->clearSelection();
        table->setCurrentCell(rect.Top - fixedRows, rect.Left);
        table->setRangeSelected(QTableWidgetSelectionRange(rect.Top - fixedRows, rect.Left, rect.Bottom - fixedRows,
                                                           rect.Right),
                                true);
    }

    // 0 or 1; SetFixedRows keeps it so, and every conversion between grid and table rows subtracts
    // it.
    int fixedRows = 0;
    // Drawn as an ordinary column; only KeepCurrentCell, Selection and Col read it.
    int fixedCols = 0;
    int rowHeight = 24;
    TGridOptions options;
    TScrollStyle scrollBars = ssBoth;
};

// The cast holds because a TStringGrid always builds its TImpl as a GridImpl.
GridImpl& ImplOf(const TControl* control) { return static_cast<GridImpl&>(control->Impl()); }

}  // namespace

// Cells[col][row]: the returned property captures the grid and the column and reaches the cell
// through GetCell and SetCell on each access.
TIndexedProperty<AnsiString> TStringGridCells::operator[](int col) const
{
    TStringGrid* grid = &grid_;
    return TIndexedProperty<AnsiString>([grid, col](int row) { return grid->GetCell(col, row); },
                                        [grid, col](int row, const AnsiString& text) { grid->SetCell(col, row, text); });
}

TStringGrid::TStringGrid(TComponent* owner)
    : TControl(owner, std::make_unique<GridImpl>()),
      Cells(*this),
      ColCount([this] { return ImplOf(this).Table()->columnCount(); },
               [this](const int& v) {
                   // Negative counts become 0; new columns may make a current cell possible.
                   ImplOf(this).Table()->setColumnCount(std::max(v, 0));
                   ImplOf(this).KeepCurrentCell();
               }),
      RowCount([this] { return ImplOf(this).RowCount(); }, [this](const int& v) { ImplOf(this).SetRowCount(v); }),
      FixedRows([this] { return ImplOf(this).fixedRows; }, [this](const int& v) { ImplOf(this).SetFixedRows(v); }),
      FixedCols([this] { return ImplOf(this).fixedCols; },
                [this](const int& v) {
                    // Only "no fixed column" is drawn as the class library draws it; a fixed
                    // column here is an ordinary one that the current cell avoids.
                    ImplOf(this).fixedCols = std::max(v, 0);
                }),
      DefaultRowHeight([this] { return ImplOf(this).rowHeight; }, [this](const int& v) { ImplOf(this).SetRowHeight(v); }),
      DefaultColWidth([this] { return ImplOf(this).Table()->horizontalHeader()->defaultSectionSize(); },
                      [this](const int& v) {
                          QTableWidget* table = ImplOf(this).Table();
                          table->horizontalHeader()->setDefaultSectionSize(v);
                          // The default covers only columns added later, so existing ones are
                          // resized too.
                          for (int col = 0; col < table->columnCount(); ++col) table->setColumnWidth(col, v);
                      }),
      ColWidths(
          [this](int col) {
              // The column is checked with row 0, so a grid with no rows at all, fixed or not,
              // rejects every column.
              ImplOf(this).CheckCell(col, 0);
              return ImplOf(this).Table()->columnWidth(col);
          },
          [this](int col, const int& width) {
              ImplOf(this).CheckCell(col, 0);
              ImplOf(this).Table()->setColumnWidth(col, width);
          }),
      Row([this] { return ImplOf(this).Selection().Top; },
          [this](const int& v) {
              // Keeps the selection's columns and narrows it to row v.
              const TGridRect now = ImplOf(this).Selection();
              ImplOf(this).CheckCell(now.Left, v);
              ImplOf(this).Select({now.Left, v, now.Right, v});
          }),
      Col([this] { return std::max(ImplOf(this).Table()->currentColumn(), ImplOf(this).fixedCols); },
          [this](const int& v) {
              // Keeps the top row and selects the single cell at column v.
              const int row = ImplOf(this).Selection().Top;
              ImplOf(this).CheckCell(v, row);
              ImplOf(this).Select({v, row, v, row});
          }),
      Selection([this] { return ImplOf(this).Selection(); }, [this](const TGridRect& v) { ImplOf(this).Select(v); }),
      Options([this] { return ImplOf(this).options; }, [this](const TGridOptions& v) { ImplOf(this).SetOptions(v); }),
      ScrollBars([this] { return ImplOf(this).scrollBars; }, [this](const TScrollStyle& v) { ImplOf(this).SetScrollBars(v); })
{
    // The class library's new grid: 5 by 5 with one fixed row and column, lines everywhere.
    GridImpl& impl = ImplOf(this);
    QTableWidget* table = impl.Table();
    // Rows have no number column; the horizontal header alone stands for the fixed row.
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->setWordWrap(false);
    // Parented to the table, which deletes it.
    table->setItemDelegate(new CellDelegate(table));
    table->resize(320, 120);
    table->setColumnCount(5);
    // The 5 columns exist before the fixed row is set, so 5 header items are created, all empty
    // since the table has no rows yet.
    impl.SetFixedRows(1);
    impl.fixedCols = 1;
    // Counted with the fixed row: 5 grid rows become the header plus 4 table rows.
    impl.SetRowCount(5);
    // Comes after the rows exist, so each of the 4 rows takes the height.
    impl.SetRowHeight(24);
    impl.SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect});
    impl.SetScrollBars(ssBoth);
    table->horizontalHeader()->setDefaultSectionSize(64);
}

TStringGrid::~TStringGrid() = default;

// Out-of-range cells throw Exception through CheckCell, in reading and in writing alike.
AnsiString TStringGrid::GetCell(int col, int row) const { return ImplOf(this).Cell(col, row); }

void TStringGrid::SetCell(int col, int row, const AnsiString& text) { ImplOf(this).SetCell(col, row, text); }
