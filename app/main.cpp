// Rowguard: the program's entry point. Parses the command line and runs the game.

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    rg::AppOptions options;
    if (auto code = rg::ParseCommandLine(argc, argv, options)) return *code;
    rg::GameApp app(std::move(options));
    return app.Run();
}
