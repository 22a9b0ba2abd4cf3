#include "command_line.h"
#include "list_mode.h"
#include "path_bytes.h"
#include "window_program.h"

#include <cstdio>

namespace {

int printAnswer(const melorack::StartAnswer& answer) {
    using Stream = melorack::StartAnswer::Stream;
    std::FILE* stream = answer.stream == Stream::StandardOutput ? stdout : stderr;
    // A usage error may quote an argument, whose bytes are given back as they came.
    std::fputs(melorack::encodePathBytes(answer.text).constData(), stream);
    return std::fflush(stream) == 0 ? answer.exitStatus : 1;
}

}  // namespace

// The command line is read before any application object exists, so that
// --help, --version, a usage error and the list mode need no display; the
// list mode makes no GUI application object at all.
int main(int argc, char* argv[]) {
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
