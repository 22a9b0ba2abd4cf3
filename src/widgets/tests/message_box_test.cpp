// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's own message box, as the program shows every message: its text
// as it stands, and never larger than the screen.
#include "message_box_probe.h"

#include "case_name.h"

#include <ostream>

namespace melorack::test {
namespace {

struct BoxCase {
    const char* name;
    QString text;
    bool shownWhole;
};

void PrintTo(const BoxCase& tested, std::ostream* out) {
    *out << tested.name;
}

// A path of `length` characters, folder after folder.
QString longPath(qsizetype length) {
    QString path;
    for (int folder = 0; path.size() < length; ++folder) {
        path += QStringLiteral("/folder %1").arg(folder);
    }
    return path.left(length - 4) + QStringLiteral(".mp3");
}

const BoxCase boxCases[] = {
    {"Markup", "Error opening /music/<b>Best</b> &amp; <br>Mix.html", true},
    {"Path4096", "Error opening " + longPath(4096), true},
    {"Path100000", "Error opening " + longPath(100000), false},
    {"ManyLinesOfAPath",
     "Could not save the settings\n" + longPath(100000) + "\n\nNo space left on device", false},
};

// The box modal over the whole program, or over a window that goes on
// getting its events (a run's closing message).
enum class Shown { Modal, OverAWindow };

class DesktopMessageBoxText : public testing::TestWithParam<std::tuple<BoxCase, Shown>> {};

TEST_P(DesktopMessageBoxText, IsPlainAndTheBoxStaysOnTheScreen) {
    const auto& [tested, shown] = GetParam();
    QWidget window;
    window.resize(400, 300);
    window.show();
    const SeenBox seen =
        showAndAnswer(tested.text, shown == Shown::OverAWindow ? &window : nullptr);

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.title, "ERROR");
    EXPECT_TRUE(seen.available.contains(seen.frame))
        << "box " << seen.frame.width() << "x" << seen.frame.height() << " at " << seen.frame.x()
        << "," << seen.frame.y();
    EXPECT_TRUE(seen.available.contains(seen.ok)) << "OK at " << seen.ok.x() << "," << seen.ok.y();
    if (tested.shownWhole) {
        EXPECT_EQ(seen.text, tested.text);
        return;
    }
    // The middle of each long line is left out, its beginning and end kept.
    EXPECT_LT(seen.text.size(), tested.text.size());
    const QStringList shownLines = seen.text.split('\n');
    const QStringList lines = tested.text.split('\n');
    ASSERT_EQ(shownLines.size(), lines.size());
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (shownLines[line] == lines[line]) {
            continue;
        }
        const qsizetype cut = shownLines[line].indexOf(QChar(0x2026));
        ASSERT_GT(cut, 0) << line;
        EXPECT_TRUE(lines[line].startsWith(shownLines[line].left(cut))) << line;
        EXPECT_TRUE(lines[line].endsWith(shownLines[line].mid(cut + 1))) << line;
        EXPECT_GE(shownLines[line].size(), 40) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DesktopMessageBoxText,
    testing::Combine(testing::ValuesIn(boxCases),
                     testing::Values(Shown::Modal, Shown::OverAWindow)),
    [](const testing::TestParamInfo<DesktopMessageBoxText::ParamType>& tested) {
        return std::string(std::get<0>(tested.param).name) +
               (std::get<1>(tested.param) == Shown::Modal ? "Modal" : "OverAWindow");
    });

}  // namespace
}  // namespace melorack::test
