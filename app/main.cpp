// Rowguard: the program's entry point. Parses the command line and runs the game.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/AppOptions.h"
#include "app/GameApp.h"

namespace {

// A standard stream started closed gets /dev/null, so that no file the game opens later (the
// save folder's lock, a save being written) takes its number and receives console answers or
// log lines.
void FillClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    FillClosedStandardStreams();
    rg::AppOptions options;
    if (auto code = rg::ParseCommandLine(argc, argv, options)) return *code;
    rg::GameApp app(std::move(options));
    return app.Run();
}
