// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a real desktop, where the window manager has its say: an X
// screen of 1024 x 600 pixels at a scale of 1.5 whose windows openbox frames
// (under_openbox.sh and CMakeLists.txt start both). The frames are
// openbox's own, the close box is its close box, and what is checked on the
// screen is what the X server shows. With MELORACK_DESKTOP_SHOTS naming a
// folder, each state's screen is saved there as a PNG to be looked at.
#include "main_window_test.h"
#include "message_box_probe.h"
#include "picker_lists.h"
#include "print_text.h"

#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include <ostream>

namespace melorack::test {
namespace {

constexpr int waitForTheWindowManager = 10000;

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void saveShot(const QString& name) {
    const QString folder = qEnvironmentVariable("MELORACK_DESKTOP_SHOTS");
    if (!folder.isEmpty()) {
        QTest::qWait(300);  // the X server shows what Qt painted last
        screenShot().save(folder + '/' + name + ".png");
    }
}

// The X window's properties as xprop prints them, one a line.
QString windowProperties(const QWidget& window, const QStringList& names) {
    QProcess xprop;
    xprop.start("xprop", QStringList{"-id", QString::number(window.winId())} + names);
    if (!xprop.waitForFinished() || xprop.exitCode() != 0) {
        ADD_FAILURE() << "xprop failed";
        return {};
    }
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// The value of one property, "0x3, 0x26, 0x1e, 0x0, 0x0" say.
QString propertyValue(const QString& properties, const QString& name) {
    for (const QString& line : properties.split('\n')) {
        if (line.startsWith(name + '(')) {
            const qsizetype value = line.indexOf(QLatin1String(" = "));
            return value < 0 ? line.mid(line.indexOf(':') + 1).trimmed() : line.mid(value + 3);
        }
    }
    return {};
}

// Once the window manager has framed the window and Qt has placed it.
bool framedOnScreen(const QWidget& window) {
    return window.isVisible() && window.windowHandle()->isExposed() &&
           window.frameGeometry() != window.geometry() &&
           availableArea().contains(window.frameGeometry());
}

// How many pixels of `area` (logical, in the image's own coordinates at
// `scale`) stand out from `background`: the ink of the text painted there.
int inkIn(const QImage& image, QRectF area, qreal scale, QRgb background) {
    const QRect pixels = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect();
    int ink = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (!image.valid(x, y)) {
                continue;
            }
            const QRgb shown = image.pixel(x, y);
            const int distance = std::abs(qRed(shown) - qRed(background)) +
                                 std::abs(qGreen(shown) - qGreen(background)) +
                                 std::abs(qBlue(shown) - qBlue(background));
            ink += distance > 60 ? 1 : 0;
        }
    }
    return ink;
}

// The rows of `list` whose text the list paints where nothing covers it but
// which the screen shows blank there: rows left unpainted.
QStringList rowsLeftBlank(QListView& list, QRect covered) {
    QWidget& viewport = *list.viewport();
    const QImage screen = screenShot();
    const QImage own = viewport.grab().toImage();
    const qreal scale = viewport.devicePixelRatioF();
    const QRgb background = own.pixel(own.width() - 2, own.height() - 2);
    const QPoint origin = viewport.mapToGlobal(QPoint());
    const QRect hidden = covered.translated(-origin).adjusted(-2, -2, 2, 2);
    QStringList blank;
    int checked = 0;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QRect rowRect = list.visualRect(list.model()->index(row, 0)) & viewport.rect();
        if (rowRect.isEmpty()) {
            continue;
        }
        // The row's parts left and right of what covers it.
        const QRect left(rowRect.topLeft(),
                         QPoint(std::min(rowRect.right(), hidden.left() - 1), rowRect.bottom()));
        const QRect right(QPoint(std::max(rowRect.left(), hidden.right() + 1), rowRect.top()),
                          rowRect.bottomRight());
        for (QRect part : {left, right}) {
            if (rowRect.intersects(hidden) == false) {
                part = rowRect;
            }
            if (part.width() <= 0 || inkIn(own, part, scale, background) == 0) {
                continue;
            }
            ++checked;
            if (inkIn(screen, part.translated(origin), scale, background) == 0) {
                blank.append(list.model()->index(row, 0).data().toString());
            }
            if (!rowRect.intersects(hidden)) {
                break;
            }
        }
    }
    EXPECT_GT(checked, 10) << "too little of the list is on the screen to tell";
    return blank;
}

// A main window after a run over songs with names long enough to reach
// across the list, so that a row left unpainted shows.
class OnTheDesktop : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QStringList songs;
        for (int i = 0; i < 40; ++i) {
            songs.append(QStringLiteral("Artist %1 - A song title long enough to reach across the "
                                        "whole list of songs, number %2.mp3")
                             .arg(i % 4)
                             .arg(i));
        }
        makeSongs(songs);
        writeFile(report());
        openWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return framedOnScreen(*window); }, waitForTheWindowManager));
        clickCreateList();
        ASSERT_EQ(listedSongs().size(), 40);
        platform.messages.shown.clear();
    }

    QWidget& open(const char* browse, const char* name) {
        QTest::mouseClick(&button(browse), Qt::LeftButton);
        QWidget* shown = waitForShownWindow(name);
        if (shown == nullptr) {
            ADD_FAILURE() << "no " << name;
            throw std::runtime_error(name);
        }
        if (!QTest::qWaitFor([shown] { return framedOnScreen(*shown); }, waitForTheWindowManager)) {
            ADD_FAILURE() << name << " is not framed within the screen: frame at "
                          << shown->frameGeometry().x() << "," << shown->frameGeometry().y() << " "
                          << shown->frameGeometry().width() << "x"
                          << shown->frameGeometry().height();
        }
        waitForPickerLists(*shown);
        QTest::qWait(300);  // lets the window manager's last moves and the painting settle
        return *shown;
    }

    // Asks the window manager to close `window`, as a click on its close box
    // does: openbox then sends the window WM_DELETE_WINDOW.
    static void closeBoxOf(const QWidget& window) {
        QProcess::execute("wmctrl", {"-i", "-c", QString::number(window.winId())});
    }

    bool mainWindowActive() const { return QApplication::activeWindow() == window.get(); }
};

TEST_F(OnTheDesktop, EveryWindowKeepsItsFrameOnTheScreen) {
    saveShot("main-window");
    EXPECT_TRUE(availableArea().contains(window->frameGeometry()));
    EXPECT_GT(window->frameGeometry().height(), window->height()) << "openbox framed it";
    for (const auto& [browse, name] : {std::pair{names::cmdFrom, names::dlgCreateFrom},
                                       std::pair{names::cmdTo, names::dlgSaveTo},
                                       std::pair{names::cmdArtList, names::dlgArtList}}) {
        QWidget& shown = open(browse, name);
        saveShot(name);
        EXPECT_TRUE(availableArea().contains(shown.frameGeometry())) << name;
        shown.close();
        deleteClosedWindows();
        ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowActive(); }));
    }
}

// openbox keeps a minimise box on every dialog whatever its hints say (it
// lets no Motif hint remove a button), and draws an inert maximise box beside
// it; what the program can give, it gives: a dialog transient for the main
// window, without minimise or maximise in its hints, which openbox may not
// maximise or resize.
TEST_F(OnTheDesktop, PickersAreFixedDialogsWithACloseBox) {
    for (const auto& [browse, name] : {std::pair{names::cmdFrom, names::dlgCreateFrom},
                                       std::pair{names::cmdTo, names::dlgSaveTo}}) {
        QWidget& picker = open(browse, name);
        saveShot(QString(name) + "-frame");
        const QString properties =
            windowProperties(picker, {"_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS",
                                      "_NET_WM_ALLOWED_ACTIONS", "WM_TRANSIENT_FOR"});
        const QStringList types = propertyValue(properties, "_NET_WM_WINDOW_TYPE").split(", ");
        EXPECT_EQ(types.value(0), "_NET_WM_WINDOW_TYPE_DIALOG") << name;
        const QStringList hints = propertyValue(properties, "_MOTIF_WM_HINTS").split(", ");
        ASSERT_GE(hints.size(), 3) << properties.toStdString();
        bool read = false;
        const uint functions = hints[1].toUInt(&read, 16);
        const uint decorations = hints[2].toUInt(&read, 16);
        EXPECT_EQ(functions & 0x18U, 0U) << "no minimise or maximise function";
        EXPECT_NE(functions & 0x20U, 0U) << "a close function";
        EXPECT_EQ(decorations & 0x61U, 0U) << "no minimise or maximise box, not every decoration";
        const QString allowed = propertyValue(properties, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_TRUE(allowed.contains("_NET_WM_ACTION_CLOSE")) << allowed.toStdString();
        EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_MAXIMIZE")) << allowed.toStdString();
        EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_RESIZE")) << allowed.toStdString();
        EXPECT_TRUE(propertyValue(properties, "WM_TRANSIENT_FOR")
                        .endsWith(QString::number(window->winId(), 16)))
            << properties.toStdString();
        picker.close();
        deleteClosedWindows();
        ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowActive(); }));
    }
}

struct ClosingCase {
    const char* browse;
    const char* picker;
    const char* way;  // a picker's button, or nullptr for the close box
};

void PrintTo(const ClosingCase& tested, std::ostream* out) {
    *out << tested.picker << " " << (tested.way != nullptr ? tested.way : "close box");
}

class FocusAfterPicker : public OnTheDesktop, public testing::WithParamInterface<ClosingCase> {};

TEST_P(FocusAfterPicker, GoesBackToItsBrowseButton) {
    const ClosingCase& tested = GetParam();
    QWidget& picker = open(tested.browse, tested.picker);
    const QPointer<QWidget> shown(&picker);
    if (tested.way != nullptr) {
        QTest::mouseClick(&findControl<QPushButton>(picker, tested.way), Qt::LeftButton);
    } else {
        closeBoxOf(picker);
    }
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown.isNull() || !shown->isVisible(); },
                                waitForTheWindowManager));
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowActive(); }, waitForTheWindowManager));
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), tested.browse);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FocusAfterPicker,
    testing::Values(ClosingCase{names::cmdFrom, names::dlgCreateFrom, names::okButton},
                    ClosingCase{names::cmdFrom, names::dlgCreateFrom, names::cancelButton},
                    ClosingCase{names::cmdFrom, names::dlgCreateFrom, nullptr},
                    ClosingCase{names::cmdTo, names::dlgSaveTo, names::okButton},
                    ClosingCase{names::cmdTo, names::dlgSaveTo, names::cancelButton},
                    ClosingCase{names::cmdTo, names::dlgSaveTo, nullptr}),
    [](const testing::TestParamInfo<ClosingCase>& tested) {
        return std::string(tested.param.picker) +
               (tested.param.way != nullptr ? tested.param.way : "CloseBox");
    });

class ListUnderADialog : public OnTheDesktop,
                         public testing::WithParamInterface<std::pair<const char*, const char*>> {};

// What the screen shows of the song list, where no dialog covers it, is
// what the list paints: every row, over the greyed main window.
TEST_P(ListUnderADialog, ShowsEveryRowItPaints) {
    const auto [browse, name] = GetParam();
    QWidget& dialog = open(browse, name);
    saveShot(QString(name) + "-over-list");
    EXPECT_EQ(rowsLeftBlank(control<QListView>(names::lstList), dialog.frameGeometry()),
              QStringList());
    dialog.close();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ListUnderADialog,
                         testing::Values(std::pair{names::cmdArtList, names::dlgArtList},
                                         std::pair{names::cmdFrom, names::dlgCreateFrom}),
                         [](const testing::TestParamInfo<ListUnderADialog::ParamType>& tested) {
                             return std::string(tested.param.second);
                         });

// A message naming a path of 100,000 characters, in the desktop's own
// message box: its frame and its OK button stay on the screen.
TEST(DesktopMessage, NamingAHugePathStaysOnTheScreen) {
    QString path;
    for (int folder = 0; path.size() < 100000; ++folder) {
        path += QStringLiteral("/folder %1").arg(folder);
    }
    const SeenBox seen = showAndAnswer("Error opening " + path);
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.available.contains(seen.frame))
        << "box " << seen.frame.width() << "x" << seen.frame.height() << " at " << seen.frame.x()
        << "," << seen.frame.y();
    EXPECT_TRUE(seen.available.contains(seen.ok));
    EXPECT_EQ(seen.format, Qt::PlainText);
}

}  // namespace
}  // namespace melorack::test
