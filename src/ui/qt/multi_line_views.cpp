// The list box (rows in columns) and the read-only text box.

#include "ui/qt/control_view.h"
#include "ui/qt/guard.h"
#include "ui/qt/text.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeView>

namespace ui::qt {

namespace {

// The control's rows as Qt asks for them: only the rows on screen are split
// into their cells, so a list of ten thousand rows opens at once.
class RowModel : public QAbstractTableModel {
public:
    explicit RowModel(const Control& control) : control_(control) {}

    void reload()
    {
        // A reset with nothing between begin and end makes the view drop its cached row count and
        // cells. It then asks rowCount and data again from the control's current entries.
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // Only top-level rows exist: any valid parent has no children, so the list stays flat.
        return parent.isValid() ? 0 : static_cast<int>(control_.entries.size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        // There is at least one column even when the control names none, so a list without headers
        // still shows each row as one cell.
        return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(control_.columns.size()));
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // A row past the end gets nothing, as the view may ask before reload() has caught up with
        // a shorter list.
        if (role != Qt::DisplayRole || index.row() >= static_cast<int>(control_.entries.size()))
            return {};
        const std::string& row = control_.entries[index.row()];
        size_t start = 0;
        // Each tab found moves start just past it. For row "a\tbc\td" and column 1, the first find
        // gives 1, so start is 2, the next tab is at 4, and the cell is substr(2, 2) = "bc". For
        // column 3 the third find fails, start becomes npos and the cell is empty.
        for (int cell = 0; cell < index.column() && start != std::string::npos; ++cell) {
            start = row.find('\t', start);
            if (start != std::string::npos)
                ++start;
        }
        if (start == std::string::npos)
            return {};
        const size_t end = row.find('\t', start);
        // When no tab follows, the last cell runs to the end of the row.
        return toQt(row.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Headers are given only for named columns, so the single fallback column of a control
        // without columns gets no text.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole
            || section >= static_cast<int>(control_.columns.size()))
            return {};
        return toQt(control_.columns[section]);
    }

private:
    const Control& control_;
};

class ListBoxView : public ControlView {
public:
    ListBoxView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QTreeView(parent)), view_(static_cast<QTreeView*>(widget_)), rows_(control)
    {
        view_->setModel(&rows_);
        view_->setRootIsDecorated(false);
        view_->setUniformRowHeights(true);
        view_->setAlternatingRowColors(true);
        view_->setAllColumnsShowFocus(true);
        view_->setSelectionMode(QAbstractItemView::SingleSelection);
        view_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The header is hidden when the control names no columns.
        view_->setHeaderHidden(control.columns.empty());
        view_->header()->setStretchLastSection(true);
        // Column widths from the rows on screen, not from a thousand rows of a long list.
        view_->header()->setResizeContentsPrecision(0);
        // A user's choice goes to the model, then apply() brings the view in line with whatever
        // the model now holds. applying_ drops the signal when applyState itself moves the current
        // row.
        QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, view_,
                         [this](const QModelIndex& current) {
                             if (applying_ || !current.isValid())
                                 return;
                             guarded([&] { window_.userSelect(control_, current.row()); });
                             apply();
                         });
    }

protected:
    void applyState() override
    {
        applying_ = true;
        // The list is reloaded and its columns sized only when the entries differ from the copy
        // last shown, so a change of selection alone keeps widths and scrolling.
        if (shown_ != control_.entries) {
            rows_.reload();
            shown_ = control_.entries;
            // A little room between the columns, as the eye needs it.
            for (int column = 0; column + 1 < rows_.columnCount({}); ++column) {
                view_->resizeColumnToContents(column);
                // Each sized column gets two average character widths on top of its contents.
                view_->setColumnWidth(column, view_->columnWidth(column) + view_->fontMetrics().averageCharWidth() * 2);
            }
        }
        const int selected = control_.selection;
        // A negative selection clears the highlight.
        if (selected < 0) {
            view_->clearSelection();
        } else if (view_->currentIndex().row() != selected) {
            const QModelIndex index = rows_.index(selected, 0);
            view_->setCurrentIndex(index);
            view_->scrollTo(index);
        }
        applying_ = false;
    }

private:
    QTreeView* view_;
    RowModel rows_;
    std::vector<std::string> shown_;
    bool applying_ = false;
};

class TextBoxView : public ControlView {
public:
    TextBoxView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QPlainTextEdit(parent)), edit_(static_cast<QPlainTextEdit*>(widget_))
    {
        edit_->setReadOnly(true);
        edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }

protected:
    void applyState() override
    {
        const QString text = toQt(control_.text);
        if (edit_->toPlainText() != text)
            edit_->setPlainText(text);
    }

private:
    QPlainTextEdit* edit_;
};

} // namespace

// Kind::List gets a list box; every other kind gets a read-only text box.
std::unique_ptr<ControlView> makeMultiLineView(const Control& control, const ViewContext& context)
{
    if (control.kind == Kind::List)
        return std::make_unique<ListBoxView>(context.window, control, context.parent);
    return std::make_unique<TextBoxView>(context.window, control, context.parent);
}

} // namespace ui::qt
