#pragma once
// The command line of `convoy`. The game itself reads no command line; this does.
#include <optional>
#include <string>
#include <vector>

#include "app/players/PlayerModel.h"
#include "engine/input/Screen.h"

namespace convoy::app {

struct Options {
    bool headless = false;
    float frameDt = 1.0f / 60.0f;
    bool frameDtGiven = false; // a page then steps by frameDt too, not by the real time
    std::string resources; // root of the text resources; empty: the built-in assets
    std::string dataDir;   // persistent data directory; empty: the per-user default
    long long maxFrames = -1;
    std::optional<long long> seed; // headless runs default to a fixed seed so they repeat exactly
    bool fullscreen = false;
    std::string screenshot; // PNG of frame `atFrame`; empty: none
    long long atFrame = 1;
    bool autoplay = false;
    PlayerModel model;     // who the built-in player stands in for
    bool noShop = false;   // the built-in player buys no upgrades
    std::string input;     // finger script to replay
    std::string record;    // where the run's finger events are written
    long long levels = -1; // stop after this many level results
    std::string report;    // one JSON line per level result
    int width = engine::Screen::kDefaultWidth;
    int height = engine::Screen::kDefaultHeight;
    bool sizeGiven = false; // --size was given: it wins over the window size kept from last time
    bool mute = false;
    bool stats = false; // print the renderer's figures once a second
    bool debug = false; // the debug menu; a CONVOY_DEBUG_MENU build has it without this
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad command line returns nullopt and sets `error` to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

// Where the per-user data lives when no --data-dir is given.
std::string DefaultDataDir();

// Finds the assets folder: the --resources root, else assets/ beside the executable,
// else the installed share folder. Each built-in candidate carries a stamp file.
// On failure `searched` lists where it looked.
std::optional<std::string> FindAssetsDir(const std::string& executablePath,
                                         std::vector<std::string>& searched);

int Run(int argc, char** argv);

} // namespace convoy::app
