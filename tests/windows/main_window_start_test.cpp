/*
 * Checks what the main window does as it opens: it reads three lines of settings, fills in
 * defaults for absent ones, shows them in the text boxes and writes the file back with CRLF
 * endings. Each test prepares the settings file or the environment before openWindow(), because
 * the values are loaded during that call. Results are then read from the widgets, the file's bytes
 * and the messages recorded by the platform object.
 */
#include "main_window_fixture.h"

#include <QDir>

namespace melorack::test {
namespace {

using MainWindowStart = MainWindowTest;

TEST_F(MainWindowStart, NewInstallationShowsAndWritesTheDefaults) {
    QFile::remove(settingsFile());
    MainWindow& w = openWindow();
    EXPECT_EQ(w.objectName(), "frmMelorack");
    EXPECT_EQ(w.windowTitle(), "Melorack");
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_EQ(box("txtTo").text(), QDir::homePath() + "/mp3s.html");
    EXPECT_EQ(box("txtName").text(), "Luser");
    // The default for txtFrom is taken from the box itself, so only its agreement with the file is
    // checked, while the other two lines are fixed here.
    EXPECT_EQ(
        readFile(settingsFile()),
        (box("txtFrom").text() + "\r\n" + QDir::homePath() + "/mp3s.html\r\nLuser\r\n").toUtf8());
    EXPECT_TRUE(listedSongs().isEmpty());
    EXPECT_EQ(box("txtCount").text(), "");
    EXPECT_FALSE(box("txtCount").isEnabled());
    EXPECT_TRUE(box("txtCount").isReadOnly());
    EXPECT_FALSE(button("cmdArtList").isEnabled());
    EXPECT_EQ(button("cmdList").text(), "Create Mp3 List");
    EXPECT_TRUE(platform.messages.shown.isEmpty());
}

TEST_F(MainWindowStart, LoadsTheSettingsAndFocusesCreateList) {
    // Quotes, the comma and the leading zeros must survive, so a line is plain text, not a quoted
    // or numeric field.
    writeFile(settingsFile(), "/somewhere, \"x\"\n/r.html\n007\n");
    openWindow();
    EXPECT_EQ(box("txtFrom").text(), "/somewhere, \"x\"");
    EXPECT_EQ(box("txtTo").text(), "/r.html");
    EXPECT_EQ(box("txtName").text(), "007");
    EXPECT_EQ(readFile(settingsFile()), "/somewhere, \"x\"\r\n/r.html\r\n007\r\n");
    EXPECT_EQ(window->focusWidget(), &button("cmdList"));
}

TEST_F(MainWindowStart, ShortSettingsFileStartsWithDefaultsForTheRest) {
    writeFile(settingsFile(), "/music\r\n");
    openWindow();
    EXPECT_EQ(box("txtFrom").text(), "/music");
    EXPECT_EQ(box("txtTo").text(), QDir::homePath() + "/mp3s.html");
    EXPECT_EQ(box("txtName").text(), "Luser");
}

TEST_F(MainWindowStart, SettingsLinesMayEndInACrAlone) {
    // The CRLF after the second value must count as one break; counted as two, it would give an
    // empty name instead of Ann.
    writeFile(settingsFile(), "/music\r/out/r.html\r\nAnn\r");
    openWindow();
    EXPECT_EQ(box("txtFrom").text(), "/music");
    EXPECT_EQ(box("txtTo").text(), "/out/r.html");
    EXPECT_EQ(box("txtName").text(), "Ann");
    EXPECT_EQ(readFile(settingsFile()), "/music\r\n/out/r.html\r\nAnn\r\n");
}

TEST_F(MainWindowStart, LongValuesAreKeptWhole) {
    // This character takes two bytes in UTF-8, so 100,001 characters become 200,001 bytes in the
    // file.
    const QString folder = '/' + QString(100'000, QChar(u'\u00e9'));
    const QString name(100'000, QLatin1Char('n'));
    const QByteArray settings = (folder + "\r\n/r.html\r\n" + name + "\r\n").toUtf8();
    writeFile(settingsFile(), settings);
    openWindow();
    EXPECT_EQ(box("txtFrom").text(), folder);
    EXPECT_EQ(box("txtName").text(), name);
    EXPECT_EQ(readFile(settingsFile()), settings);
}

TEST_F(MainWindowStart, UnwritableSettingsFileIsReported) {
    qputenv("USERPROFILE", QFile::encodeName(folders.path("missing")));
    openWindow();
    // ASSERT stops the test here, so shown[0] is not read from an empty list.
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].title, "melorack");
    EXPECT_TRUE(platform.messages.shown[0].text.contains(folders.path("missing/mp3dir.dat")));
}

TEST_F(MainWindowStart, TabOrderFollowsTheDesign) {
    openWindow();
    box("txtCount").setEnabled(true);
    button("cmdArtList").setEnabled(true);
    QStringList order;
    QWidget* current = &button("cmdList");
    for (int i = 0; i < 9; ++i) {
        order << current->objectName();
        current = current->nextInFocusChain();
        // The focus chain also holds widgets that cannot take focus, which must not use up one of
        // the nine steps.
        while (current->focusPolicy() == Qt::NoFocus) {
            current = current->nextInFocusChain();
        }
    }
    EXPECT_EQ(order, QStringList({"cmdList", "lstList", "txtCount", "txtFrom", "txtTo", "cmdFrom",
                                  "cmdTo", "txtName", "cmdArtList"}));
}

}  // namespace
}  // namespace melorack::test
