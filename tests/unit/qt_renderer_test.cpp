// The Qt renderer follows the window model: model changes show in the widgets
// without echoing back, widget actions reach the model and its handlers, and the
// host runs, nests and ends windows the way the program relies on.

#include "ui/qt/application_setup.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/message_box.h"
#include "ui/qt/qt_host.h"
#include "ui/qt/window_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using ui::Event;

// Control ids count up from 10, so none of them is 1, the id that the default OK button takes in a
// later test.
enum {
    idButton = 10,
    idCheck,
    idRadio1,
    idRadio2,
    idEdit,
    idCombo,
    idSlider,
    idTree,
    idProgress,
    idLabel,
    idWrap,
    idPorts
};
// A menu id kept apart from the control ids.
constexpr int menuNew = 100;

// One control of each kind the renderer draws, with handlers that record every command and menu
// and, when the flags ask for it, undo a tick or refuse to close.
class Sample : public ui::Window {
public:
    Sample() : Window("Probe", 200, 120)
    {
        addButton(idButton, "&Los", {5, 5, 50, 14});
        addCheck(idCheck, "Prüfen", {5, 24, 60, 10});
        // The last argument starts a new radio group; Eins is the button checked at first.
        addRadio(idRadio1, "Eins", {5, 38, 40, 10}, true).checked = true;
        addRadio(idRadio2, "Zwei", {50, 38, 40, 10}, false);
        // At most four characters, digits only: typing 12a345 ends as 1234.
        ui::Control& edit = addEdit(idEdit, {5, 52, 40, 12}, 4);
        edit.digitsOnly = true;
        // A sorted drop-down list: b, a, C show as a, b, C, so the sort ignores case.
        addCombo(idCombo, {5, 70, 60, 60}, ui::ComboStyle::DropDownList, true);
        setEntries(idCombo, {"b", "a", "C"});
        addSlider(idSlider, {70, 5, 80, 15}, 0, 10);
        addTree(idTree, {70, 25, 100, 60}, {{"Gruppe", {{"Kind", {}}}}, {"Blatt", {}}});
        addProgress(idProgress, {70, 90, 100, 10});
        // A doubled ampersand is a literal one and shows as A & B.
        addLabel(idLabel, "A && B", {5, 100, 60, 8});
        // A caption too long for 60 dialog units of width, wrapped over several lines.
        addCheck(idWrap, "Alle anderen Funktionen der Ausgänge abschalten", {100, 95, 60, 20}).multiLine = true;
        // An editable, unsorted drop-down whose typed text the model follows.
        addCombo(idPorts, {160, 5, 35, 50}, ui::ComboStyle::DropDown, false);
        setEntries(idPorts, {"COM1", "COM2"});
        addMenu({"&Datei", {{menuNew, "&Neu"}}});
    }

    using Window::addRuntime;

    // Each onCommand call in order, as id and event, so that tests can count them.
    std::vector<std::pair<int, Event>> events;
    std::vector<int> menus;
    int shownCount = 0;
    bool refuseCheck = false; // the handler undoes every tick of the check box
    bool refuseClose = false; // like the main window whose close prompt keeps it open
    int closeAsked = 0;
    std::function<void()> whenShown;

protected:
    // Counts each show, then runs the test's hook if one is set.
    void onShown() override
    {
        ++shownCount;
        if (whenShown)
            whenShown();
    }
    // The event is recorded before any undo, so a refused tick still counts as one click.
    void onCommand(int id, Event event) override
    {
        events.emplace_back(id, event);
        if (id == idCheck && refuseCheck)
            setChecked(idCheck, false);
    }
    void onMenu(int id) override { menus.push_back(id); }
    // Every close request is counted; only when refuseClose is off does the base handler close the
    // window, with Cancel as the result.
    void onCancel() override
    {
        ++closeAsked;
        if (!refuseClose)
            Window::onCancel();
    }
};

// Drops every ampersand, the mnemonic marks Qt keeps in captions, so that texts compare as the
// user reads them.
QString plain(QString text)
{
    return text.remove(u'&');
}

class Renderer : public ::testing::Test {
protected:
    // The dialog member is already built from the window; SetUp only attaches the host and shows
    // the dialog.
    void SetUp() override
    {
        window.attach(host);
        dialog.show();
    }

    // The widget the dialog made for a control id, cast to the expected Qt class; a missing
    // widget, or one of another class, gives null and a recorded failure.
    template <class W>
    W* widget(int id)
    {
        auto* found = qobject_cast<W*>(dialog.widgetFor(id));
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }

    // Declared in this order so that the dialog is built after the window it draws and destroyed
    // before it.
    ui::qt::QtHost host;
    Sample window;
    ui::qt::WindowDialog dialog{window, nullptr};
};

TEST_F(Renderer, TemplateStateIsShown)
{
    EXPECT_EQ(widget<QPushButton>(idButton)->text(), "&Los");
    EXPECT_FALSE(widget<QPushButton>(idButton)->autoDefault()) << "Enter must not press a focused button";
    EXPECT_TRUE(widget<QRadioButton>(idRadio1)->isChecked());
    EXPECT_EQ(widget<QLineEdit>(idEdit)->maxLength(), 4);
    QComboBox* combo = widget<QComboBox>(idCombo);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "a"); // the model's sorted order
    EXPECT_EQ(combo->itemText(2), "C");
    EXPECT_EQ(combo->currentIndex(), -1);
    QTreeWidget* tree = widget<QTreeWidget>(idTree);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Kind");
    // Groups start collapsed, and nothing is selected.
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    EXPECT_EQ(widget<QLabel>(idLabel)->text(), "A & B");
    QCheckBox* wrapped = widget<QCheckBox>(idWrap);
    EXPECT_EQ(plain(wrapped->text()).replace(u'\n', u' '), "Alle anderen Funktionen der Ausgänge abschalten");
    // Each line of the wrapped caption must fit the control's 60 dialog units.
    for (const QString& line : wrapped->text().split(u'\n'))
        EXPECT_LE(wrapped->fontMetrics().horizontalAdvance(line), dialog.units().x(60)) << line.toStdString();
    EXPECT_GE(wrapped->height(), wrapped->sizeHint().height()) << "no line of the caption is cut off";
    EXPECT_EQ(dialog.windowTitle(), "Probe");
}

TEST_F(Renderer, ModelChangesShowInWidgetsWithoutEchoes)
{
    window.setEnabled(idButton, false);
    window.setCaption(idButton, "&Halt");
    window.setChecked(idCheck, true);
    window.setRadioIndex(idRadio1, 1);
    // Five digits into an edit of at most four: the widget keeps 9876.
    window.setText(idEdit, "98765");
    window.setEntries(idCombo, {"z", "y"});
    // The new entries are sorted to y, z, so index 1 is z.
    window.setSelection(idCombo, 1);
    window.setSliderPosition(idSlider, 7);
    window.setProgressRange(idProgress, 0, 160);
    window.setProgressPosition(idProgress, 80);
    window.setVisible(idLabel, false);
    window.setMenuEnabled(menuNew, false);

    EXPECT_FALSE(widget<QPushButton>(idButton)->isEnabled());
    EXPECT_EQ(widget<QPushButton>(idButton)->text(), "&Halt");
    EXPECT_TRUE(widget<QCheckBox>(idCheck)->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(idRadio1)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(idRadio2)->isChecked());
    EXPECT_EQ(widget<QLineEdit>(idEdit)->text(), "9876");
    QComboBox* combo = widget<QComboBox>(idCombo);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "y");
    EXPECT_EQ(combo->currentText(), "z");
    EXPECT_EQ(widget<QSlider>(idSlider)->value(), 7);
    EXPECT_EQ(widget<QProgressBar>(idProgress)->maximum(), 160);
    EXPECT_EQ(widget<QProgressBar>(idProgress)->value(), 80);
    EXPECT_TRUE(widget<QLabel>(idLabel)->isHidden());
    // The first action of the first menu, which is Neu.
    EXPECT_FALSE(dialog.menuBar()->actions().first()->menu()->actions().first()->isEnabled());

    // The model may also uncheck a whole radio group.
    window.setRadioIndex(idRadio1, -1);
    EXPECT_FALSE(widget<QRadioButton>(idRadio1)->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(idRadio2)->isChecked());

    // Queued signals are delivered before the check that none of the model's changes came back as
    // events.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.events.empty()) << "a change made by the model came back as a user action";
}

TEST_F(Renderer, UserActionsReachTheModelAndItsHandlers)
{
    QTest::mouseClick(widget<QPushButton>(idButton), Qt::LeftButton);
    QTest::mouseClick(widget<QCheckBox>(idCheck), Qt::LeftButton);
    QTest::mouseClick(widget<QRadioButton>(idRadio2), Qt::LeftButton);
    // The a is refused, and the 5 would be a fifth character, so only 1, 2, 3 and 4 change the
    // text: four TextChanged events.
    QTest::keyClicks(widget<QLineEdit>(idEdit), "12a345");
    // Down in a combo box with nothing chosen selects the first entry, a.
    QTest::keyClick(widget<QComboBox>(idCombo), Qt::Key_Down);
    // One step right moves the slider from 0 to 1.
    QTest::keyClick(widget<QSlider>(idSlider), Qt::Key_Right);
    QTreeWidget* tree = widget<QTreeWidget>(idTree);
    // A click in the centre of the second top-level item, Blatt.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center());
    dialog.menuBar()->actions().first()->menu()->actions().first()->trigger();
    QComboBox* combo = widget<QComboBox>(idCombo);
    // Opening and closing the list give one DropDown and one CloseUp.
    combo->showPopup();
    combo->hidePopup();
    QCoreApplication::processEvents();

    EXPECT_TRUE(window.checked(idCheck));
    EXPECT_EQ(window.radioIndex(idRadio1), 1);
    EXPECT_EQ(window.text(idEdit), "1234"); // digits only, at most four
    EXPECT_EQ(widget<QLineEdit>(idEdit)->text(), "1234");
    EXPECT_EQ(window.selectedEntry(idCombo), "a");
    EXPECT_EQ(window.sliderPosition(idSlider), 1);
    EXPECT_EQ(window.control(idTree).treeSelection, "Blatt");
    EXPECT_EQ(window.menus, std::vector<int>{menuNew});

    auto count = [&](int id, Event event) {
        return std::count(window.events.begin(), window.events.end(), std::make_pair(id, event));
    };
    EXPECT_EQ(count(idButton, Event::Clicked), 1);
    EXPECT_EQ(count(idCheck, Event::Clicked), 1);
    EXPECT_EQ(count(idRadio2, Event::Clicked), 1);
    EXPECT_EQ(count(idEdit, Event::TextChanged), 4);
    EXPECT_EQ(count(idCombo, Event::SelectionChanged), 1);
    EXPECT_EQ(count(idSlider, Event::SliderMoved), 1);
    EXPECT_EQ(count(idTree, Event::SelectionChanged), 1);
    EXPECT_EQ(count(idCombo, Event::DropDown), 1);
    EXPECT_EQ(count(idCombo, Event::CloseUp), 1);
}

TEST_F(Renderer, TheModelHasTheLastWord)
{
    // The handler unticks the box inside the click itself.
    window.refuseCheck = true;
    QTest::mouseClick(widget<QCheckBox>(idCheck), Qt::LeftButton);
    // The model and the widget both end unticked.
    EXPECT_FALSE(window.checked(idCheck));
    EXPECT_FALSE(widget<QCheckBox>(idCheck)->isChecked());

    // A control the model disabled takes no action, whatever the widget did.
    window.setEnabled(idSlider, false);
    QTest::keyClick(widget<QSlider>(idSlider), Qt::Key_Right);
    EXPECT_EQ(window.sliderPosition(idSlider), 0);

    // Choosing the entry the model has just cleared reports it again.
    QTreeWidget* tree = widget<QTreeWidget>(idTree);
    QPoint leaf = tree->visualItemRect(tree->topLevelItem(1)).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, leaf);
    // Delivers the queued selection change before the model clears it.
    QCoreApplication::processEvents();
    window.clearTreeSelection(idTree);
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    // Clicking the same leaf again after the clear counts as a new choice.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, leaf);
    QCoreApplication::processEvents();
    // The unary plus turns the enum into an int, so the pair has the same type as the events'
    // pair<int, Event>.
    EXPECT_EQ(std::count(window.events.begin(), window.events.end(), std::make_pair(+idTree, Event::SelectionChanged)),
              2);
}

// The main window clears the tree's selection after every choice; the arrow keys
// must still go on from the item last chosen, or a keyboard user never gets past the first.
TEST_F(Renderer, ArrowKeysGoOnFromTheItemLastChosen)
{
    QTreeWidget* tree = widget<QTreeWidget>(idTree);
    // Chooses Gruppe, the first top-level item.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.control(idTree).treeSelection, "Gruppe");
    window.clearTreeSelection(idTree);
    // Gruppe is collapsed, so Down skips its child and reaches Blatt.
    QTest::keyClick(tree, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.control(idTree).treeSelection, "Blatt");
}

TEST_F(Renderer, TypingInADropDownSelectsTheEntryItSpells)
{
    QLineEdit* edit = widget<QComboBox>(idPorts)->lineEdit();
    // The typed text spells the second entry, so the selection follows it.
    QTest::keyClicks(edit, "COM2");
    EXPECT_EQ(window.selection(idPorts), 1);
    // COM matches no entry: the selection goes to -1, but the typed text stays in both the model
    // and the widget.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(window.selection(idPorts), -1);
    EXPECT_EQ(window.text(idPorts), "COM");
    EXPECT_EQ(edit->text(), "COM");
    // Typing at the start checks that updating the model does not move the cursor to the end.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, "X");
    EXPECT_EQ(window.text(idPorts), "XCOM");
    EXPECT_EQ(edit->cursorPosition(), 1) << "the cursor stays where the user types";
}

TEST_F(Renderer, EnterPressesNoButtonButTheDefaultOne)
{
    QPushButton* button = widget<QPushButton>(idButton);
    button->setFocus();
    // Return on the focused button and Enter on the dialog: neither one clicks or closes anything
    // while there is no default button.
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    EXPECT_TRUE(window.events.empty());
    EXPECT_FALSE(window.isClosed());

    // A run-time OK button with id 1, marked as the default.
    ui::Control ok;
    ok.id = 1;
    ok.kind = ui::Kind::Button;
    ok.caption = "OK";
    ok.rect = {100, 150, 60, 22};
    ok.defaultButton = true;
    window.addRuntime(ok);
    // Return now goes to the default button and ends the window.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(window.result(), ui::Result::Ok) << "the default button, id 1, is OK";
}

// The close box and Esc ask the model, which may keep the window open (the
// main window's close prompt); Qt must not hide the dialog behind its back.
TEST_F(Renderer, CloseBoxAndEscAskTheModel)
{
    window.refuseClose = true;
    // dialog.close() stands in for the close box; it and Esc each reach onCancel, giving two
    // requests, and both are refused.
    dialog.close();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(window.closeAsked, 2);
    EXPECT_FALSE(window.isClosed());
    EXPECT_TRUE(dialog.isVisible());

    window.refuseClose = false;
    // With the refusal off, the base handler closes the window with Cancel.
    dialog.close();
    EXPECT_EQ(window.result(), ui::Result::Cancel);
}

TEST_F(Renderer, RuntimeControlsAppearAtTheirPixels)
{
    ui::Control check;
    check.id = 2000;
    check.kind = ui::Kind::CheckBox;
    check.caption = "Neu";
    // Run-time rects are in pixels, not dialog units: the geometry below equals this rect
    // unchanged.
    check.rect = {30, 40, 80, 20};
    window.addRuntime(check);
    auto* box = widget<QCheckBox>(2000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(30, 40, 80, 20));
    EXPECT_TRUE(box->isVisible());
    // Added after the show, the control still takes the dialog's font.
    EXPECT_EQ(box->font(), dialog.font());
    window.setChecked(2000, true);
    EXPECT_TRUE(box->isChecked());
}

// A few run-time controls share their id with an earlier control; a click on
// one of them must still reach that very control, not the first with the id.
TEST_F(Renderer, AControlSharingItsIdTakesItsOwnClicks)
{
    ui::Control check;
    // The label's id, reused by a check box.
    check.id = idLabel;
    check.kind = ui::Kind::CheckBox;
    check.caption = "Kreis 4";
    check.rect = {30, 40, 80, 20};
    const ui::Control& added = window.addRuntime(check);
    QCheckBox* box = nullptr;
    // The label is a QLabel, so the only check box named after idLabel is the one just added.
    for (QCheckBox* candidate : dialog.findChildren<QCheckBox*>())
        if (candidate->objectName() == QString::number(idLabel))
            box = candidate;
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    // The click reached the run-time control itself, seen through the reference that addRuntime
    // returned.
    EXPECT_TRUE(added.checked);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(Renderer, TemplateRectanglesAreDialogUnits)
{
    const ui::qt::DialogUnits& units = dialog.units();
    // The vertical base unit is the line height of the dialog's font.
    EXPECT_EQ(units.baseY(), QFontMetrics(dialog.font()).height());
    EXPECT_EQ(widget<QPushButton>(idButton)->geometry(), units.rect({5, 5, 50, 14}));
    // The client size is the template's 200 by 120 dialog units, plus the height of the menu bar.
    EXPECT_EQ(dialog.size(), QSize(units.x(200), units.y(120) + dialog.menuBar()->height()));
    // A closed combo box is one line high, not as high as its dropped-down list.
    EXPECT_LT(widget<QComboBox>(idCombo)->height(), units.y(60) / 2);
}

// Run-time controls may reuse an id; a radio group still means its own buttons.
enum { idList = 1, idText };

class Rows : public ui::Window {
public:
    Rows() : Window("Zeilen", 200, 120)
    {
        // Cells are split at tabs; the row 3 has only its first cell.
        addList(idList, {5, 5, 190, 60}, {"Zeit", "Vorgang"}).entries = {"1\tgelesen", "2\tgesendet", "3"};
        // A read-only text box with two lines.
        addTextBox(idText, {5, 70, 190, 40}).text = "Zeile 1\nZeile 2";
    }
    std::vector<int> chosen;

protected:
    // Records the model's selection each time the list reports a change.
    void onCommand(int id, Event event) override
    {
        if (id == idList && event == Event::SelectionChanged)
            chosen.push_back(selection(idList));
    }
};

// The list box shows its rows' cells under the headings and shares the choice
// with the model both ways; the text box shows its text and takes none.
TEST(ListAndTextBox, RowsInColumnsAndTheChoiceBothWays)
{
    ui::qt::QtHost host;
    Rows window;
    window.attach(host);
    ui::qt::WindowDialog dialog{window, nullptr};
    dialog.show();
    auto* view = qobject_cast<QTreeView*>(dialog.widgetFor(idList));
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* rows = view->model();
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->columnCount(), 2);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "Vorgang");
    EXPECT_EQ(rows->index(1, 1).data().toString(), "gesendet");
    EXPECT_EQ(rows->index(2, 0).data().toString(), "3");
    EXPECT_EQ(rows->index(2, 1).data().toString(), ""); // a row with fewer cells

    // A choice made by the model moves the view's current row and, once the events have run,
    // reports nothing.
    window.setSelection(idList, 1);
    EXPECT_EQ(view->currentIndex().row(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.chosen.empty()) << "the model's choice came back as the user's";
    // A click on the third row reaches the model as index 2, with one report.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(rows->index(2, 0)).center());
    EXPECT_EQ(window.selection(idList), 2);
    EXPECT_EQ(window.chosen, std::vector<int>{2});

    // New entries replace the rows and drop the view's selection.
    window.setEntries(idList, {"x\ty"});
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->index(0, 1).data().toString(), "y");
    EXPECT_FALSE(view->selectionModel()->hasSelection());

    auto* text = qobject_cast<QPlainTextEdit*>(dialog.widgetFor(idText));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), "Zeile 1\nZeile 2");
    window.setText(idText, "neu");
    EXPECT_EQ(text->toPlainText(), "neu");
}

TEST(WindowModel, RadioGroupsFollowTheirButtonsNotTheirIds)
{
    class Shared : public ui::Window {
    public:
        Shared() : Window("Gruppen", 100, 50)
        {
            // true starts a group: A1 and A2 form one group, B1 and B2 the other, and no button is
            // checked at first.
            addRadio(10, "A1", {}, true);
            addRadio(11, "A2", {}, false);
            addRadio(20, "B1", {}, true);
            addRadio(10, "B2", {}, false); // the same id as A1
        }
    } window;
    // Index 1 in the group that holds id 20 is B2, which shares id 10 with A1.
    window.setRadioIndex(20, 1);
    EXPECT_EQ(window.radioIndex(20), 1);
    // A group with no checked button answers -1.
    EXPECT_EQ(window.radioIndex(11), -1) << "the other group is untouched";
    // Checking A1 through its group leaves B2 checked in the other group.
    window.setRadioIndex(11, 0);
    EXPECT_EQ(window.radioIndex(20), 1);
}

struct UnitCase {
    int baseX, baseY;
    // A rectangle in dialog units, and the pixels it must become with the base units baseX and
    // baseY.
    ui::Rect dlu;
    QRect pixels;
};

TEST(DialogUnits, ConvertLikeAWindowsDialog)
{
    const UnitCase cases[] = {
        {6, 13, {12, 10, 235, 54}, QRect(18, 16, 353, 88)}, // x 12*6/4=18, right 247*6/4=370.5 -> 371
        {7, 13, {17, 24, 70, 14}, QRect(30, 39, 122, 23)},  // 29.75 -> 30, 87*7/4=152.25 -> 152
        {8, 16, {0, 0, 258, 312}, QRect(0, 0, 516, 624)},
        {6, 13, {1, 1, 1, 1}, QRect(2, 2, 1, 1)}, // 1.5 -> 2, 2*6/4=3; 13/8=1.6 -> 2, 26/8=3.25 -> 3
    };
    // Each edge is scaled and rounded on its own (x by baseX/4, y by baseY/8), and the sizes are
    // the differences: in the first case the top is 10*13/8=16.25, rounded to 16, the bottom is
    // 64*13/8=104, and the height is 88; the third case is exact, with 258*8/4=516 and
    // 312*16/8=624.
    for (const UnitCase& c : cases) {
        ui::qt::DialogUnits units(c.baseX, c.baseY);
        EXPECT_EQ(units.rect(c.dlu), c.pixels) << c.baseX << "x" << c.baseY << " " << c.dlu.x << "," << c.dlu.y;
    }
}

TEST(DialogUnits, BaseUnitsComeFromTheFont)
{
    QFont font = QApplication::font();
    QFontMetrics metrics(font);
    ui::qt::DialogUnits units = ui::qt::DialogUnits::forFont(font);
    EXPECT_EQ(units.baseY(), metrics.height());
    // The horizontal base unit is the average width of the 52 Latin letters and may be off by up
    // to half a pixel of rounding.
    double average = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
    EXPECT_NEAR(units.baseX(), average, 0.5 + 1e-9);
}

// --------------------------------------------------------------- the host

class Closing : public ui::Window {
public:
    // Its only button has id 1, and a click on it ends the run with Ok, as the test below shows.
    Closing() : Window("Zu", 100, 50) { addButton(1, "OK", {5, 5, 40, 14}); }
    std::function<void()> whenShown;
    int shown = 0;

protected:
    void onShown() override
    {
        ++shown;
        if (whenShown)
            whenShown();
    }
};

TEST(QtHost, RunsAWindowUntilItsModelCloses)
{
    ui::qt::QtHost host;
    Closing window;
    // Esc goes to the model, which cancels.
    window.whenShown = [&] { host.post([&] { QTest::keyClick(host.dialogOf(&window), Qt::Key_Escape); }); };
    EXPECT_EQ(host.runModal(window), ui::Result::Cancel);
    EXPECT_EQ(window.shown, 1);
    // The host forgets a closed window's dialog.
    EXPECT_EQ(host.dialogOf(&window), nullptr);
    EXPECT_GT(host.mainRect().width, 0) << "the first window run is measured as the main window";

    Closing second;
    second.whenShown = [&] {
        host.post([&] {
            // A click on button 1 ends the second run with Ok.
            QTest::mouseClick(static_cast<QPushButton*>(host.dialogOf(&second)->widgetFor(1)), Qt::LeftButton);
        });
    };
    EXPECT_EQ(host.runModal(second), ui::Result::Ok);
    // Closing windows sets no exit code; the last test sets one with exitProcess.
    EXPECT_FALSE(host.exitCode().has_value());
}

// Asks for a control it does not have in every handler, as a faulty window might.
class Faulty : public ui::Window {
public:
    Faulty() : Window("Fehlerhaft", 100, 50)
    {
        addButton(10, "Los", {5, 5, 40, 14});
        addMenu({"&Datei", {{100, "&Neu"}}});
    }
    std::function<void()> whenShown;

protected:
    void onShown() override
    {
        // The hook runs first, so the test's posted calls are queued before the fault happens.
        if (whenShown)
            whenShown();
        (void)control(9999);
    }
    void onCommand(int, Event) override { (void)control(9999); }
    void onMenu(int) override { (void)control(9999); }
};

// A fault in the program's own code never ends the program from inside Qt's
// event handling: it is reported, the action is dropped, the window stays usable
// and a worker waiting on the user-interface thread is released.
TEST(QtHost, AFaultInAHandlerIsReportedAndTheProgramGoesOn)
{
    ui::qt::QtHost host;
    Faulty window;
    QStringList reports;
    // A zero-interval timer goes on firing inside each box's own event loop; it notes the box's
    // title and first line, then presses Ok.
    QTimer dismiss;
    dismiss.setInterval(0);
    QObject::connect(&dismiss, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            reports << box->windowTitle() + u'|' + box->text().section(u'\n', 0, 0);
            box->button(QMessageBox::Ok)->click();
        }
    });
    dismiss.start();
    std::thread worker;
    window.whenShown = [&] {
        host.post([&] {
            ui::qt::WindowDialog* dialog = host.dialogOf(&window);
            QTest::mouseClick(static_cast<QPushButton*>(dialog->widgetFor(10)), Qt::LeftButton);
            dialog->menuBar()->actions().first()->menu()->actions().first()->trigger();
            // The worker's invoke throws on the user-interface thread, yet the worker must still
            // return from it to post the final Esc.
            worker = std::thread([&] {
                host.invoke([] { throw std::runtime_error("im Arbeitsfaden"); });
                host.post([&] { QTest::keyClick(host.dialogOf(&window), Qt::Key_Escape); });
            });
        });
    };
    // Faulty does not override onCancel, so Esc closes the window with Cancel despite the faults
    // before it.
    EXPECT_EQ(host.runModal(window), ui::Result::Cancel);
    worker.join();
    const QString report = "Fehler|Die Aktion wurde wegen eines internen Fehlers abgebrochen.";
    EXPECT_EQ(reports, QStringList(4, report)) << "shown, button, menu, worker call";
    EXPECT_EQ(host.dialogOf(&window), nullptr);
}

TEST(QtHost, InvokeRunsOnTheUserInterfaceThread)
{
    ui::qt::QtHost host;
    Closing window;
    bool ranOnGuiThread = false;
    std::thread worker;
    window.whenShown = [&] {
        worker = std::thread([&] {
            // invoke runs the call on the application's thread while the worker waits for it to
            // finish.
            host.invoke([&] { ranOnGuiThread = QThread::currentThread() == qApp->thread(); });
            host.post([&] { window.close(ui::Result::Ok); });
        });
    };
    EXPECT_EQ(host.runModal(window), ui::Result::Ok);
    worker.join();
    EXPECT_TRUE(ranOnGuiThread);
}

// Many calls from a worker while the user-interface thread runs them: all run,
// in order, and each sees what the ones before it left (the sanitizer builds
// check the hand-over itself).
TEST(QtHost, CallsFromAWorkerRunInOrder)
{
    ui::qt::QtHost host;
    Closing window;
    std::vector<int> ran;
    int invoked = 0;
    std::thread worker;
    window.whenShown = [&] {
        worker = std::thread([&] {
            for (int i = 0; i < 2000; ++i) {
                // 2000 posts, with an invoke after every hundredth; the last invoke, after i =
                // 1999, must see all 2000 entries.
                host.post([&ran, i] { ran.push_back(i); });
                if (i % 100 == 99)
                    host.invoke([&] { invoked = static_cast<int>(ran.size()); });
            }
            host.post([&] { window.close(ui::Result::Ok); });
        });
    };
    EXPECT_EQ(host.runModal(window), ui::Result::Ok);
    worker.join();
    ASSERT_EQ(ran.size(), 2000u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(ran[i], i);
    EXPECT_EQ(invoked, 2000) << "an invoke ran before the calls posted ahead of it";
}

// A call that shows a message box does not hold back the calls queued after it:
// they run in the box's own event loop (here one of them answers the box).
TEST(QtHost, CallsRunWhileAnEarlierCallShowsABox)
{
    ui::qt::QtHost host;
    Closing window;
    ui::Answer answer = ui::Answer::Ok;
    std::thread worker;
    window.whenShown = [&] {
        host.post([&] {
            worker = std::thread([&] {
                // Queued before the box opens; it runs inside the box's event loop and answers
                // Cancel.
                host.post([&] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                        box->button(QMessageBox::Cancel)->click();
                });
            });
            // Blocks in its own event loop until the box is answered, all inside a posted call of
            // the outer run.
            answer = host.message({"Weiter?", "", ui::Icon::Question, ui::Buttons::OkCancel});
            window.close(ui::Result::Ok);
        });
    };
    EXPECT_EQ(host.runModal(window), ui::Result::Ok);
    worker.join();
    EXPECT_EQ(answer, ui::Answer::Cancel);
}

TEST(QtHost, YesNoBoxSpeaksGermanAndMustBeAnswered)
{
    ui::qt::QtHost host;
    host.setApplicationTitle("Zarvo BOS 4a/8a Programmiersoftware");
    QStringList buttons;
    QString title;
    // The hook gets each widget the host shows, here the message box.
    host.setShownHook([&](QWidget& shown, ui::Window*) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            buttons << plain(button->text());
        QTest::keyClick(box, Qt::Key_Escape); // no way out but an answer
        ASSERT_TRUE(box->isVisible());
        box->button(QMessageBox::No)->click();
    });
    // With an empty title, the box takes the application title set above.
    ui::Answer answer = host.message({"Speichern?", "", ui::Icon::Question, ui::Buttons::YesNo});
    EXPECT_EQ(answer, ui::Answer::No);
    EXPECT_EQ(title, "Zarvo BOS 4a/8a Programmiersoftware");
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Ja", "Nein"}));
}

TEST(QtHost, OkCancelBoxIsGermanToo)
{
    // Built directly, without a host, so that its buttons can be read.
    ui::qt::MessageBox box({"Text", "Titel", ui::Icon::Warning, ui::Buttons::OkCancel}, nullptr);
    EXPECT_EQ(plain(box.button(QMessageBox::Cancel)->text()), "Abbrechen");
    EXPECT_EQ(plain(box.button(QMessageBox::Ok)->text()), "OK");
    EXPECT_EQ(box.answer(), ui::Answer::Cancel) << "a box ended without a choice is cancelled";
}

TEST(QtHost, FileFilterBecomesAQtNameFilter)
{
    // A description that already ends in its pattern in parentheses is kept, with its trailing
    // space trimmed, rather than given the pattern twice; the closing || ends the list.
    EXPECT_EQ(ui::qt::nameFilters("Register KRTX 4a/8a (*.rkx4a8a) |*.rkx4a8a||"),
              QStringList{"Register KRTX 4a/8a (*.rkx4a8a)"});
    // A description without a pattern gets its patterns in parentheses, with each ';' turned into
    // a space.
    EXPECT_EQ(ui::qt::nameFilters("Text|*.txt;*.log|Alle Dateien|*.*||"),
              (QStringList{"Text (*.txt *.log)", "Alle Dateien (*.*)"}));
}

TEST(QtHost, FileDialogsTakeNewNamesAndAddTheExtension)
{
    ui::qt::QtHost host;
    // As the main window asks for configuration files.
    const ui::FileDialog configFiles{.filter = "Register KRTX 4a/8a (*.rkx4a8a) |*.rkx4a8a||",
                                     .defaultExtension = "rkx4a8a"};
    QTemporaryDir folder;
    bool overwritePrompt = false;
    QStringList filters;
    // Queues the answer with a zero timer so that it runs inside the file dialog's modal loop: it
    // notes the overwrite option and the filters, then picks the name in the temporary folder.
    auto answerWith = [&](const QString& name) {
        QTimer::singleShot(0, [&, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            overwritePrompt = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            filters = dialog->nameFilters();
            dialog->setDirectory(folder.path());
            dialog->selectFile(name);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    // A name without an extension gets the default one, rkx4a8a.
    answerWith("neu");
    // Paths come in the platform's own form (backslashes on Windows).
    auto native = [&](const char* name) { return QDir::toNativeSeparators(folder.filePath(name)).toStdString(); };
    EXPECT_EQ(host.openFile(configFiles, nullptr), native("neu.rkx4a8a"))
        << "opening may name a file that does not exist";
    EXPECT_EQ(filters, QStringList{"Register KRTX 4a/8a (*.rkx4a8a)"});
    // A name that already has the extension keeps it just once.
    answerWith("sicherung.rkx4a8a");
    EXPECT_EQ(host.saveFile(configFiles, nullptr), native("sicherung.rkx4a8a"));
    // The save dialog asks before overwriting a file.
    EXPECT_TRUE(overwritePrompt);
}

TEST(QtHost, ProgramIconIsBuiltIn)
{
    QPixmap icon = ui::qt::programIcon().pixmap(32, 32);
    ASSERT_FALSE(icon.isNull()) << "resource missing, or neither an SVG icon engine (libqt6svg6) nor the ICO";
    // The pixel at (16, 24) of the 32-pixel icon must not be transparent.
    EXPECT_NE(icon.toImage().pixelColor(32 / 2, 32 * 3 / 4).alpha(), 0);
}

// The menu bar's extension button gets its icon only when it is drawn, and
// then the desktop style's own; other icons come from that style at once.
TEST(QtHost, ProgramStyleDrawsTheDesktopsIcons)
{
    // The program style is a proxy over the desktop style.
    std::unique_ptr<QStyle> style(ui::qt::makeProgramStyle());
    auto* proxy = qobject_cast<QProxyStyle*>(style.get());
    ASSERT_NE(proxy, nullptr);
    for (QStyle::StandardPixmap icon : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                        QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning}) {
        // Each icon drawn by the program style must match the base style's icon pixel for pixel.
        const QImage ours = style->standardIcon(icon).pixmap(16, 16).toImage();
        const QImage desktops = proxy->baseStyle()->standardIcon(icon).pixmap(16, 16).toImage();
        ASSERT_FALSE(desktops.isNull()) << icon;
        EXPECT_EQ(ours, desktops) << icon;
    }
}

// What only the print preview needs is readied before the first one, once.
TEST(QtHost, PreviewSetupRunsOnceBeforeTheFirstPreview)
{
    ui::qt::QtHost host;
    int setups = 0;
    std::vector<int> setupsWhenShown;
    host.setPreviewSetup([&] { ++setups; });
    // Each preview is shown, its setup count is noted, and it is rejected through the queue so
    // that printPreview returns.
    host.setShownHook([&](QWidget& shown, ui::Window*) {
        setupsWhenShown.push_back(setups);
        QMetaObject::invokeMethod(&shown, "reject", Qt::QueuedConnection);
    });
    host.printPreview("<p>Bericht</p>", nullptr);
    host.printPreview("<p>Bericht</p>", nullptr);
    // One setup, already done when the first preview appears, and not repeated for the second.
    EXPECT_EQ(setupsWhenShown, (std::vector<int>{1, 1}));
}

// Last: once the program has been ended no event loop runs again in this process.
TEST(QtHost, ExitProcessEndsNestedWindowsWithItsCode)
{
    ui::qt::QtHost host;
    Closing outer, inner;
    ui::Result innerResult = ui::Result::Ok;
    // The inner window runs nested inside the outer window's loop.
    outer.whenShown = [&] { host.post([&] { innerResult = host.runModal(inner); }); };
    // Ending the program from the inner window ends both runs, and the inner run returns None.
    inner.whenShown = [&] { host.post([&] { host.exitProcess(3); }); };
    host.runModal(outer);
    EXPECT_EQ(innerResult, ui::Result::None);
    EXPECT_EQ(inner.shown, 1);
    EXPECT_EQ(host.exitCode(), 3);
    // Nothing is shown any more once the program is ending.
    Closing late;
    // Once the program is ending, a run shows nothing, and a box answers Cancel without appearing.
    host.runModal(late);
    EXPECT_EQ(late.shown, 0);
    EXPECT_EQ(host.message({"spät", "", ui::Icon::None, ui::Buttons::OkCancel}), ui::Answer::Cancel);

    // A worker that asks the stopped user-interface thread for a call is not left hanging.
    std::promise<void> returned;
    std::future<void> done = returned.get_future();
    // Detached, so that an invoke that hangs shows only as a timeout here.
    std::thread([&host, &returned] {
        host.invoke([] {});
        returned.set_value();
    }).detach();
    EXPECT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

} // namespace

// QApplication takes its own options out of argc and argv before Google Test reads the rest.
int main(int argc, char** argv)
{
    // Also when ctest lists the tests at build time, without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Without Qt's German translations the button-text tests would fail, so the run stops with
    // exit code 1.
    if (!ui::qt::installGermanTranslations(application)) {
        std::fprintf(stderr, "Qt's German translations are missing (qt6-translations-l10n)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
