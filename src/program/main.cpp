// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"
#include "file_size_limit.h"
#include "list_mode.h"
#include "path_bytes.h"
#include "printed_text.h"
#include "standard_descriptors.h"
#include "window_program.h"

#include <cstdio>

namespace {

int printAnswer(const melorack::StartAnswer& answer) {
    using Stream = melorack::StartAnswer::Stream;
    std::FILE* stream = answer.stream == Stream::StandardOutput ? stdout : stderr;
    // A usage error may quote an argument, whose bytes are given back as they came.
    std::fputs(melorack::encodePathBytes(melorack::printedText(answer.text)).constData(), stream);
    return std::fflush(stream) == 0 ? answer.exitStatus : 1;
}

}  // namespace

// The command line is read before any application object exists, so that
// --help, --version, a usage error and the list mode need no display; the
// list mode makes no GUI application object at all. Before all that, the
// standard descriptors are made sure of and a file size limit made a write
// error, for the window and the list alike.
int main(int argc, char* argv[]) {
    melorack::openClosedStandardDescriptors();
    melorack::failWritesBeyondFileSizeLimit();
    const melorack::StartRequest request =
        melorack::readCommandLine(melorack::commandLineArguments(argc, argv));
    if (const auto answer = melorack::answerWithoutWindow(request)) {
        return printAnswer(*answer);
    }
    if (const auto answer = melorack::answerWithoutDisplay(request)) {
        return printAnswer(*answer);
    }
    if (request.action == melorack::StartAction::ListSongs) {
        return melorack::runListMode(argc, argv, request.list);
    }
    return melorack::runWindowProgram(argc, argv);
}
