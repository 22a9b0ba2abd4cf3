// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A line break pasted or dropped into one of the three boxes: the breaks at
// the ends go, each one inside becomes a space, and the settings file keeps
// one value a line.
#include "main_window_test.h"

#include "case_name.h"
#include "print_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <ostream>

namespace melorack::test {
namespace {

// How the text comes into the box.
enum class Way { CtrlV, ShiftInsert, ContextMenu, Drop };

// One case: `box` is the name that box() looks the line edit up by, `way` is the route the text
// takes. The base comes first in the braces, so "ToByDrop" in PasteCase{"ToByDrop", names::txtTo,
// Way::Drop} goes to NamedCase.
struct PasteCase : NamedCase {
    const char* box;
    Way way;
};

class PastedLineBreak : public MainWindowTest, public testing::WithParamInterface<PasteCase> {
protected:
    // Puts `text` into the box the way the case names, over all it held.
    void bringIn(QLineEdit& box, const QString& text) {
        // Key presses, menu and drop all go straight to `box`. The focus is set first, as it would
        // be for a user who has clicked into it.
        box.setFocus();
        // A paste replaces the selection, so with everything selected the new text ends up alone
        // in the box.
        box.selectAll();
        switch (GetParam().way) {
            case Way::CtrlV:
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
                break;
            case Way::ShiftInsert:
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case Way::ContextMenu:
                QGuiApplication::clipboard()->setText(text);
                pasteFromTheMenu(box);
                break;
            case Way::Drop:
                // A drop goes in at the drop point and does not replace the selection, so the box
                // is emptied first. Otherwise the old text would stay around the new.
                box.clear();
                drop(box, text);
                break;
        }
    }

    // Returns void because the ASSERT macros need it. A failed one leaves only this helper, and
    // the test then fails further on as well, at its check of the text.
    static void pasteFromTheMenu(QLineEdit& box) {
        QContextMenuEvent opening(QContextMenuEvent::Mouse, box.rect().center(),
                                  box.mapToGlobal(box.rect().center()));
        QApplication::sendEvent(&box, &opening);
        // The line edit pops its menu up without blocking, so it is already the active popup when
        // sendEvent returns.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // The action's text may go on with its shortcut after a tab, so only the start is
            // compared. The ampersand marks the mnemonic.
            if (action->text().startsWith("&Paste")) {
                paste = action;
            }
        }
        ASSERT_NE(paste, nullptr);
        // Triggering the action from code leaves the menu open, so it is closed afterwards. The
        // order matters: the action belongs to the menu and must be used while the menu is still
        // there.
        paste->trigger();
        menu->close();
    }

    static void drop(QLineEdit& box, const QString& text) {
        // The events keep only a pointer to this data, so it has to outlive both sendEvent calls.
        QMimeData dragged;
        dragged.setText(text);
        const QPointF where = box.rect().center();
        // The enter event comes before the drop, in the order a real drag delivers them.
        QDragEnterEvent entering(where.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &entering);
        QDropEvent dropping(where, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &dropping);
        EXPECT_TRUE(dropping.isAccepted());
    }
};

// Each case brings three texts into its box, puts the first value back, then pastes into Name by
// the same way and makes a whole run, so that the settings file and the page are checked too.
TEST_P(PastedLineBreak, BecomesOneLineAndIsSavedSo) {
    makeSongs({"a.mp3"});
    // The page can only be written into a folder that exists.
    QDir().mkpath(folders.path("out"));
    openWindow();
    QLineEdit& target = box(GetParam().box);
    // The start-up value serves twice: as the text of the second paste, and to put the box back
    // before the run.
    const QString before = target.text();

    bringIn(target, "\r\nAnn\nBob\r\n");
    EXPECT_EQ(target.text(), "Ann Bob");
    bringIn(target, before + "\n");  // a path as a terminal copies it
    EXPECT_EQ(target.text(), before);
    bringIn(target, "Ann\nBob");
    EXPECT_EQ(target.text(), "Ann Bob");
    // The run needs the real song folder and page path again: "Ann Bob" in From or To would name
    // neither.
    target.setText(before);

    // A name pasted into Name goes into the page as one line, and every
    // value into the settings file on its own line.
    QLineEdit& name = box(names::txtName);
    // The addresses tell whether the case's box is Name itself, as box() returns a reference to
    // the widget.
    const bool pastingIntoName = &target == &name;
    if (!pastingIntoName) {
        name.clear();
    }
    bringIn(name, "Ann\nBob\n");
    clickCreateList();

    // Were a break kept in the name, "Ann\nBob" would take two lines of the file and these bytes
    // would differ.
    EXPECT_EQ(readFile(settingsFile()), settingsBytes(music(), report(), "Ann Bob"));
    EXPECT_TRUE(readFile(report()).contains("Ann Bob's MP3 List<br>"));
    EXPECT_EQ(listedSongs(), QStringList({"a"}));
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "))
        << platform.messages.shown[0].text.toStdString();
}

// Nine of the twelve pairs of box and way: each box gets Ctrl+V and a drop, and each way is used
// at least once.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PastedLineBreak,
    testing::Values(PasteCase{"FromByCtrlV", names::txtFrom, Way::CtrlV},
                    PasteCase{"ToByCtrlV", names::txtTo, Way::CtrlV},
                    PasteCase{"NameByCtrlV", names::txtName, Way::CtrlV},
                    PasteCase{"FromByShiftInsert", names::txtFrom, Way::ShiftInsert},
                    PasteCase{"ToByTheMenu", names::txtTo, Way::ContextMenu},
                    PasteCase{"NameByTheMenu", names::txtName, Way::ContextMenu},
                    PasteCase{"FromByDrop", names::txtFrom, Way::Drop},
                    PasteCase{"ToByDrop", names::txtTo, Way::Drop},
                    PasteCase{"NameByDrop", names::txtName, Way::Drop}),
    caseName<PasteCase>);

// The counterpart of the cases above: a text with no break must be inserted like any other paste,
// leaving the text around the cursor in place.
TEST_F(MainWindowTest, PasteWithoutALineBreakGoesInAtTheCursor) {
    openWindow();
    QLineEdit& name = box(names::txtName);
    name.setFocus();
    name.setCursorPosition(1);  // "A|nn"
    QGuiApplication::clipboard()->setText("-x-");
    QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name.text(), "A-x-nn");
    // One Ctrl+Z must take "A-x-nn" back to "Ann". A paste made of several edits would stop at a
    // state in between.
    QTest::keyClick(&name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name.text(), "Ann") << "a paste is undone as one step";
}

}  // namespace
}  // namespace melorack::test
