// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_notes.h"

#include "path_bytes.h"
#include "printed_text.h"

#include <QtGlobal>

#include <cstdio>

namespace melorack {

namespace {
// Replaces Qt's message handler with one that writes critical and fatal messages to standard error
// and drops the rest. The line end is added here because Qt hands over the text without one.
void passOnlyWhatStops(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fputs(encodePathBytes(printedText(message + QLatin1Char('\n'))).constData(), stderr);
        std::fflush(stderr);
    }
}
}  // namespace

void keepQtNotesOffStandardError() {
    qInstallMessageHandler(passOnlyWhatStops);
}

}  // namespace melorack
