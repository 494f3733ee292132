#include "app/Launcher.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/desktop/RunPlatform.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/GameVersion.h"
#include "game/analytics/Startup.h"
#include "game/data/CharacterDataTable.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/StageDataTable.h"

namespace convoy::app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAssetsStamp = "convoy-assets.stamp";

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out);
}

bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end;
}

} // namespace

std::string UsageText() {
    return "usage: convoy [options]\n"
           "  --headless          no window, no audio; frames advance by the fixed frame time\n"
           "  --frame-dt S        frame time in seconds for headless runs (default 1/60)\n"
           "  --resources DIR     root of the text resources instead of the built-in assets\n"
           "  --data-dir DIR      persistent data directory (default $XDG_DATA_HOME/convoy)\n"
           "  --max-frames N      stop after N frames\n"
           "  --seed N            seed of the random numbers (headless runs default to 1)\n"
           "  --fullscreen        start in full screen (F11 toggles it)\n"
           "  --screenshot FILE   save frame --at-frame N (default 1) as PNG and go on\n"
           "  --at-frame N        the frame --screenshot saves\n"
           "  --help              this text\n"
           "  --version           the game's version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "convoy: " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frame-dt") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, o.frameDt) || o.frameDt <= 0 || o.frameDt > 1) {
                error = "convoy: --frame-dt wants seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--resources") {
            if (!value(o.resources)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "convoy: --data-dir wants a directory";
                return std::nullopt;
            }
        } else if (a == "--max-frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, o.maxFrames) || o.maxFrames < 0) {
                error = "convoy: --max-frames wants a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            long long seed = 0;
            if (!ParseInt(v, seed)) {
                error = "convoy: --seed wants a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) {
                error = "convoy: --screenshot wants a file name";
                return std::nullopt;
            }
        } else if (a == "--at-frame") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, o.atFrame) || o.atFrame < 1) {
                error = "convoy: --at-frame wants a frame number from 1, not '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "convoy: unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/convoy";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/convoy";
    return "convoy-data";
}

std::optional<std::string> FindAssetsDir(const std::string& executablePath, std::vector<std::string>& searched) {
    std::vector<fs::path> candidates;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(executablePath, ec);
    if (!exe.empty()) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "share" / "convoy" / "assets");
    }
    candidates.push_back("/usr/local/share/convoy/assets");
    candidates.push_back("/usr/share/convoy/assets");
    for (const auto& c : candidates) {
        searched.push_back(c.string());
        if (fs::is_regular_file(c / kAssetsStamp, ec)) return c.string();
    }
    return std::nullopt;
}

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("convoy %s\n", GameVersion());
        return 0;
    }

    // Text resources: --resources wins; else the built-in assets.
    std::string resourcesRoot;
    if (!o.resources.empty()) {
        if (!fs::is_directory(o.resources)) {
            std::fprintf(stderr, "convoy: --resources '%s' is not a directory\n", o.resources.c_str());
            return 2;
        }
        resourcesRoot = o.resources;
    } else {
        std::vector<std::string> searched;
        auto assets = FindAssetsDir(argv[0], searched);
        if (!assets) {
            std::string where;
            for (const auto& s : searched) where += (where.empty() ? "" : ", ") + s;
            std::fprintf(stderr, "convoy: cannot find the game's assets (looked in %s)\n", where.c_str());
            return 1;
        }
        resourcesRoot = *assets + "/Resources";
    }
    engine::Resources::SetRoot(resourcesRoot);

    const std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    if (!engine::File::CreateDirectories(dataDir, &error))
        engine::Log::Error("convoy: the data directory is not usable, progress will not be saved: " + error);
    engine::Application::SetPersistentDataPath(dataDir);

    if (o.seed)
        engine::Random::InitState(static_cast<int>(*o.seed));
    else if (o.headless)
        engine::Random::InitState(1);

    content::RegisterAll();
    Startup::Initialize();
    engine::World::Get().LoadNow(content::kFirstScene);

    engine::HeadlessPlatform::Config config;
    config.frameDt = o.frameDt;
    config.maxFrames = o.maxFrames;
    const auto run = engine::RunPlatform({o.headless, o.fullscreen, {o.screenshot, o.atFrame}}, config);
    if (!run.started) {
        std::fprintf(stderr, "convoy: %s (try --headless)\n", run.error.c_str());
        engine::World::Get().Reset();
        return 1;
    }
    const long long frames = run.frames;

    int tables = 0;
    if (auto* t = CharacterDataTable::Instance(); t && t->IsLoadComplete()) ++tables;
    if (auto* t = StageDataTable::Instance(); t && t->IsLoadComplete()) ++tables;
    if (auto* t = LevelEndSequenceDataTable::Instance(); t && t->IsLoadComplete()) ++tables;
    engine::Log::Info("convoy: ran " + std::to_string(frames) + " frames; publisher sdk " +
                      (engine::PublisherSdk::IsReady() ? "ready" : "not ready") + "; tables loaded " +
                      std::to_string(tables) + "/3");
    engine::World::Get().Reset();
    return run.screenshotMissing ? 1 : 0;
}

} // namespace convoy::app
