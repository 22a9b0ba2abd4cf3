// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCommandLineParser>

namespace melorack {

// Declares the options that QGuiApplication and QApplication take out of the
// arguments themselves (-platform NAME, -style NAME, -reverse, …), hidden from
// the help, so that reading the program's own options accepts them. Needs the
// parser to read "-style" as one word, not as -s -t -y -l -e.
void acceptQtOptions(QCommandLineParser& parser);

// The first of Qt's own options among the parsed arguments, by its name
// without the dash; empty when there is none.
QString firstQtOptionSet(const QCommandLineParser& parser);

}  // namespace melorack
