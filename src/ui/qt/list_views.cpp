// Combo boxes and the tree view.

#include "ui/qt/control_view.h"
#include "ui/qt/guard.h"
#include "ui/qt/text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace ui::qt {

namespace {

// Tells when its list drops down and closes up.
class ComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> droppingDown, closedUp;

    void showPopup() override
    {
        // open_ ties a close-up report to a preceding drop-down, and hidePopup clears it, so a
        // second hide without a new showPopup reports nothing.
        open_ = true;
        // Runs before the base class shows the popup, so entries the model adds here are already
        // in the list.
        if (droppingDown)
            droppingDown(); // may refill the list before it appears
        QComboBox::showPopup();
    }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (open_ && closedUp)
            closedUp();
        open_ = false;
    }

private:
    bool open_ = false;
};

// Each user action goes through guarded() to the model and is followed by apply(), so the widget
// shows what the model made of it.
class ComboView : public ControlView {
public:
    ComboView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new ComboBox(parent)), combo_(static_cast<ComboBox*>(widget_))
    {
        if (control.comboStyle == ComboStyle::DropDown) {
            combo_->setEditable(true);
            // With NoInsert and no completer, typed text neither adds an entry nor completes to
            // one, so the list stays the model's entries.
            combo_->setInsertPolicy(QComboBox::NoInsert);
            combo_->setCompleter(nullptr);
            // The pattern accepts an empty text or any run of ASCII digits, so no sign, space or
            // separator can be typed.
            if (control.digitsOnly)
                combo_->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), combo_));
            // textEdited comes only from typing, not from setText in applyState, so the model's
            // own text never returns as user input.
            QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_, [this](const QString& text) {
                guarded([&] { window_.userText(control_, fromQt(text)); });
                apply();
            });
        }
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
            guarded([&] { window_.userSelect(control_, index); });
            apply();
        });
        combo_->droppingDown = [this] {
            guarded([this] { window_.userComboDropDown(control_); });
            apply();
        };
        // Qt closes the list before it reports the chosen entry; the model
        // hears of the choice first, as the close-up handler reads it.
        combo_->closedUp = [this] {
            // With combo_ as the context object, the queued call is dropped if the combo box is
            // destroyed before it runs.
            QMetaObject::invokeMethod(
                combo_,
                [this] {
                    guarded([this] { window_.userComboCloseUp(control_); });
                    apply();
                },
                Qt::QueuedConnection);
        };
    }

protected:
    void applyState() override
    {
        QStringList entries;
        for (const std::string& entry : control_.entries)
            entries << toQt(entry);
        QStringList shown;
        for (int i = 0; i < combo_->count(); ++i)
            shown << combo_->itemText(i);
        // The list is rebuilt only when it differs, because clear() resets the current index and
        // the edit's text while the user may be typing.
        if (shown != entries) {
            combo_->clear();
            combo_->addItems(entries);
        }
        QLineEdit* edit = combo_->lineEdit();
        // The cursor is read before setCurrentIndex, which can replace the edit's text.
        int cursor = edit ? edit->cursorPosition() : 0;
        if (combo_->currentIndex() != control_.selection)
            combo_->setCurrentIndex(control_.selection);
        if (edit) {
            // While the user types, the text comes back unchanged: keep the cursor where it is.
            QSignalBlocker blocker(edit);
            edit->setMaxLength(control_.maxLength > 0 ? control_.maxLength : 32767);
            QString text = toQt(control_.text);
            if (edit->text() != text)
                edit->setText(text);
            // Clamped to the new text: a cursor at 5 in a text the model cut to 3 characters lands
            // at 3.
            edit->setCursorPosition(std::min<int>(cursor, text.size()));
        }
    }

    // The template's height includes the dropped-down list; closed, a combo box is one line high.
    QRect geometryFor(const QRect& rect) const override
    {
        int closed = combo_->sizeHint().height();
        int row = std::max(1, combo_->fontMetrics().height() + 2);
        // Example: a rectangle 100 high, a closed height of 22 and a font 14 high give rows of 16
        // and (100 - 22) / 16 = 4 visible items, never fewer than one.
        combo_->setMaxVisibleItems(std::max(1, (rect.height() - closed) / row));
        return QRect(rect.x(), rect.y(), rect.width(), closed);
    }

private:
    ComboBox* combo_;
};

// Lists are equal when they have the same texts in the same order at every depth; other item
// fields are not compared.
bool sameItems(const std::vector<TreeItem>& a, const std::vector<TreeItem>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || !sameItems(a[i].children, b[i].children))
            return false;
    return true;
}

QTreeWidgetItem* makeItem(const TreeItem& item)
{
    auto* made = new QTreeWidgetItem(QStringList{toQt(item.text)});
    for (const TreeItem& child : item.children)
        made->addChild(makeItem(child));
    return made;
}

// A tree view with the dotted lines that join items to their parents and
// siblings, as the program's users know from their tree views.
class LinedTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override
    {
        const int indent = indentation();
        int depth = 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        const bool hasChildren = model()->hasChildren(index);
        const int midY = rect.center().y();
        // Gives the centre of an indentation column: at depth 2, indent 20 and rect.right() 59,
        // this is 50 for the item, 30 for its parent and 10 for the top level.
        auto columnX = [&](int level) { return rect.right() + 1 - (depth - level + 1) * indent + indent / 2; };
        auto hasNextSibling = [&](const QModelIndex& item) { return item.sibling(item.row() + 1, 0).isValid(); };

        painter->save();
        painter->setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
        const int gap = hasChildren ? 5 : 0; // room for the expand button
        const int x = columnX(depth);
        // The item's column runs from the top to the middle, and on below only when a sibling
        // follows; the arm then goes right to the text.
        painter->drawLine(x, rect.top(), x, midY - gap);
        if (hasNextSibling(index))
            painter->drawLine(x, midY + gap, x, rect.bottom());
        painter->drawLine(x + gap, midY, rect.right(), midY);
        // Each ancestor that has a later sibling gets a full-height line in its column, carrying
        // its branch past this row.
        int level = depth - 1;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent(), --level)
            if (hasNextSibling(up))
                painter->drawLine(columnX(level), rect.top(), columnX(level), rect.bottom());
        painter->restore();
        QTreeWidget::drawBranches(painter, rect, index);
    }
};

class TreeView : public ControlView {
public:
    TreeView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new LinedTree(parent)), tree_(static_cast<QTreeWidget*>(widget_))
    {
        tree_->setHeaderHidden(true);
        tree_->setColumnCount(1);
        tree_->setRootIsDecorated(true);
        tree_->setSelectionMode(QAbstractItemView::SingleSelection);
        tree_->setUniformRowHeights(true);
        QObject::connect(tree_, &QTreeWidget::itemSelectionChanged, tree_, [this] {
            QList<QTreeWidgetItem*> selected = tree_->selectedItems();
            // The text is read now, because the selection may change before the queued call runs;
            // with nothing selected it is empty.
            std::string text = selected.isEmpty() ? std::string() : fromQt(selected.first()->text(0));
            // The handler may open a modal window: let the view finish its mouse handling first.
            QMetaObject::invokeMethod(
                tree_,
                [this, text] {
                    guarded([&] { window_.userTree(control_, text); });
                    apply();
                },
                Qt::QueuedConnection);
        });
    }

protected:
    void applyState() override
    {
        // items_ is the copy last built into the widget, so an unchanged model does not rebuild
        // and collapse the tree.
        if (!sameItems(items_, control_.items)) {
            tree_->clear();
            for (const TreeItem& item : control_.items)
                tree_->addTopLevelItem(makeItem(item));
            items_ = control_.items;
        }
        QTreeWidgetItem* selected = nullptr;
        if (!control_.treeSelection.empty()) {
            // Items are matched by their first-column text at any depth; with duplicate texts, the
            // first one found is chosen.
            QList<QTreeWidgetItem*> found =
                tree_->findItems(toQt(control_.treeSelection), Qt::MatchExactly | Qt::MatchRecursive);
            if (!found.isEmpty())
                selected = found.first();
        }
        // apply() blocks the tree's signals, so clearing and setting the current item here do not
        // reach userTree.
        tree_->clearSelection();
        // With nothing selected the current item stays, so that the arrow keys go on from it.
        if (selected)
            tree_->setCurrentItem(selected);
    }

private:
    QTreeWidget* tree_;
    std::vector<TreeItem> items_;
};

} // namespace

std::unique_ptr<ControlView> makeListView(const Control& control, const ViewContext& context)
{
    if (control.kind == Kind::Combo)
        return std::make_unique<ComboView>(context.window, control, context.parent);
    return std::make_unique<TreeView>(context.window, control, context.parent);
}

} // namespace ui::qt
