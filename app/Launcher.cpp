/*
 * Turns a command line into one run of the game and an exit status. Run starts the coroutine Play,
 * which parses the options, sets up the text resources, data directory, script, output files,
 * random seed and screen, loads the first scene and then waits on the platform loop. While that
 * loop runs it calls back into Play's lambdas: one decides whether to stop, the other, after each
 * frame, counts level results and feeds the built-in player's finger. The lambdas share Play's
 * locals by reference (frames run, results, first write error), so those must live as long as the
 * loop. After the loop the files are closed, a summary is logged and the world is reset.
 */
#include "app/Launcher.h"

#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <utility>

#include "app/AutoPlayer.h"
#include "app/FingerEvent.h"
#include "app/FingerRecorder.h"
#include "app/LevelWatcher.h"
#include "app/OutputFile.h"
#include "content/Content.h"
#include "content/debug/DebugMenuContent.h"
#include "content/ui/PlayerSettings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/RunPlatform.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/GameVersion.h"
#include "game/analytics/Startup.h"
#include "game/data/CharacterDataTable.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/StageDataTable.h"
#include "game/flow/GameManager.h"
#include "game/ui/FadeManager.h"

namespace convoy::app {

namespace fs = std::filesystem;

namespace {

// A directory counts as the game's assets only when it holds this file; FindAssetsDir tests for
// it, so an unrelated directory that happens to be called "assets" is passed over.
constexpr const char* kAssetsStamp = "convoy-assets.stamp";

// Takes the whole text or nothing: "0.5" passes, while "0.5s", "1/60" and "" fail because
// from_chars must stop exactly at the end. from_chars also accepts "inf" and "nan", which the
// isfinite test turns away. On false `out` may already hold the number that was read ("0.5s"
// leaves 0.5), so callers must not use it.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out);
}

// Text from a user's file, fit for the terminal: control bytes (a newline, an escape that would
// recolour or clear the screen) are written as escapes, so the message stays one plain line.
std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the "below 0x20"
        // test. As unsigned they reach the last branch and are copied unchanged, which keeps UTF-8
        // text readable.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High half first, then low half: the escape byte 0x1b gives 1 and b, written as \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Base ten with an optional minus sign; a leading plus or space, trailing text and numbers too big
// for long long all fail. Ranges are left to the callers.
bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end;
}

// These limits hold for --size and also for the window size kept from an earlier run.
constexpr long long kMinScreenSide = 16;
constexpr long long kMaxScreenSide = 16384;

// "WxH" with both sides whole pixels within the limits above.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The split is at the first x: "540x960" gives "540" and "960". "540x960x2" leaves "960x2" as
    // the height, which ParseInt refuses for its trailing text.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    // The range is checked while the sides are still long long, so the casts below cannot cut a
    // number short. `width` and `height` are written only on success.
    if (w < kMinScreenSide || w > kMaxScreenSide || h < kMinScreenSide || h > kMaxScreenSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

// This is plain text, tied to nothing: an option added to ParseOptions has to be added here by
// hand, and the defaults named here (1/60, 540x960) are copies to be kept in step with Options.
std::string UsageText() {
    return "usage: convoy [options]\n"
           "  --headless          no window, no audio; frames advance by the fixed frame time\n"
           "  --frame-dt S        frame time in seconds for headless runs (default 1/60); a\n"
           "                      page given it steps every frame by it too\n"
           "  --resources DIR     root of the text resources instead of the built-in assets\n"
           "  --data-dir DIR      persistent data directory (default $XDG_DATA_HOME/convoy)\n"
           "  --max-frames N      stop after N frames\n"
           "  --seed N            seed of the random numbers (headless runs default to 1)\n"
           "  --fullscreen        start in full screen (F11 toggles it)\n"
           "  --screenshot FILE   save frame --at-frame N (default 1) as PNG and go on\n"
           "  --at-frame N        the frame --screenshot saves\n"
           "  --autoplay[=MODEL]  a built-in player taps through the screens and plays the levels;\n"
           "                      MODEL: best (the default), lazy (never steers), lane:DX (one drag\n"
           "                      to DX pixels from the middle, then holds), gates:P (the better gate\n"
           "                      with probability P), worse (always the worse gate), lag:S (reacts\n"
           "                      S seconds late), random:S (a new random target every S seconds)\n"
           "                      on each title it first buys the cheapest upgrade the wallet pays for\n"
           "  --no-shop           the built-in player buys nothing\n"
           "  --input FILE        a scripted finger instead (JSON: down, move, up, cancel events\n"
           "                      by \"t\" seconds or \"frame\", pixels from the top-left corner)\n"
           "  --record FILE       write the run's finger events as such a script, keyed by frame,\n"
           "                      so that --input FILE replays the run exactly\n"
           "  --levels N          stop after N level results\n"
           "  --report FILE       one JSON line per level result: stage, cleared, frames (from the\n"
           "                      start of play to the result), tanks (that crossed the goal line),\n"
           "                      money, panels (taken), drums_broken, goal_frames (from the start\n"
           "                      of play to the goal line, when the squad reached it), earned (coins\n"
           "                      banked), wallet (coins after the result), upgrades (levels played with)\n"
           "  --size WxH          screen (or window) size in pixels (default 540x960)\n"
           "  --mute              no sound\n"
           "  --stats             print draw calls and triangles of the last frame once a second\n"
           "  --debug             the debug menu (stage choice, tank kind, scene reload)\n"
           "  --help              this text\n"
           "  --version           the game's version\n";
}

// Reads the arguments from left to right and stops at the first bad one, with the message in
// `error`. A repeated option overrides its earlier value. Nothing is acted on here, so a wrong
// argument after --help is still reported as an error instead of showing the help.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` onto it, so the loop's own step then
        // passes over it. The next argument is taken whatever it looks like: "--resources --mute"
        // names a directory called "--mute". `a` stays bound to the option itself, so messages
        // made afterwards still name the option.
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
            o.frameDtGiven = true;
            // Zero is refused because game time would stand still; exactly 1 is allowed.
            if (!ParseFloat(v, o.frameDt) || o.frameDt <= 0 || o.frameDt > 1) {
                error = "convoy: --frame-dt wants seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--resources") {
            // An empty value is accepted here and later counts as not given, so the built-in
            // assets are used.
            if (!value(o.resources)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "convoy: --data-dir wants a directory";
                return std::nullopt;
            }
        } else if (a == "--max-frames") {
            if (!value(v)) return std::nullopt;
            // Zero is a valid limit, and a negative number is refused because the stop test in
            // Play reads a negative maxFrames as no limit.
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
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--no-shop") {
            // This needs no --autoplay beside it; Play looks at it only when it makes a player.
            o.noShop = true;
        } else if (a.rfind("--autoplay=", 0) == 0) {
            // The prefix "--autoplay=" is 11 characters long, so "--autoplay=lane:40" hands on
            // "lane:40". A plain --autoplay given afterwards leaves the chosen model in place.
            auto model = ParsePlayerModel(a.substr(11), error);
            if (!model) return std::nullopt;
            o.autoplay = true;
            o.model = *model;
        } else if (a == "--input" || a == "--record" || a == "--report") {
            // One branch serves three options by binding `path` to the field that belongs to the
            // one given: with "--record run.json" the value goes straight into o.record.
            std::string& path = a == "--input" ? o.input : a == "--record" ? o.record : o.report;
            if (!value(path)) return std::nullopt;
            if (path.empty()) {
                error = "convoy: " + a + " wants a file";
                return std::nullopt;
            }
        } else if (a == "--levels") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, o.levels) || o.levels < 1) {
                error = "convoy: --levels wants a whole number of levels from 1, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            o.sizeGiven = true;
            if (!ParseSize(v, o.width, o.height)) {
                error = "convoy: --size wants WxH in pixels, each from " + std::to_string(kMinScreenSide) +
                        " to " + std::to_string(kMaxScreenSide) + ", not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else {
            error = "convoy: unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options clash in whichever order they come. Play
    // relies on it: a recording then has a single source of events and a single origin for their
    // positions.
    if (o.autoplay && !o.input.empty()) {
        error = "convoy: --input and --autoplay both drive the finger; give one of them";
        return std::nullopt;
    }
    return o;
}

// A variable that is set but empty counts as unset; otherwise an empty HOME would give
// "/.local/share/convoy" at the root of the file system. With neither variable the directory is
// relative to where the game was started.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/convoy";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/convoy";
    return "convoy-data";
}

// Tries the places next to the executable before the system-wide ones, so a build run from its own
// directory prefers its own assets. For /opt/convoy/bin/convoy they are /opt/convoy/bin/assets,
// then /opt/convoy/share/convoy/assets. Each place tried is added to `searched`, for the caller's
// message when none fits.
std::optional<std::string> FindAssetsDir(const std::string& executablePath,
                                         std::vector<std::string>& searched) {
    std::vector<fs::path> candidates;
    std::error_code ec;
    // Symbolic links are resolved, so a link to the executable still leads to the assets beside
    // the real one. The error code form does not throw for a failed lookup: it returns an empty
    // path, and only the fixed places are tried.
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

namespace {

// The launch is a coroutine so that its locals outlive a platform loop that returns to the
// browser between frames (see PlatformLoop): Run hands back the exit status when the launch
// has finished, and 0 while it goes on from the browser's frames, which then own it.
class Launch {
public:
    struct promise_type {
        // Not an aggregate: the compiler would otherwise build it from Play's own arguments.
        promise_type() = default;
        int status = 0;
        // Set by ~Launch when it lets go of a coroutine that is still waiting, and read once at
        // the final suspend point to settle who frees the frame.
        bool detached = false;
        Launch get_return_object() { return Launch(Handle::from_promise(*this)); }
        // Play runs at once on the call, up to its first real wait. By the time Run holds the
        // Launch, a run that never had to wait has already finished.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Suspends at the end so Run can read the status, unless Run has let go already:
        // then the frame frees itself.
        struct Final {
            const promise_type* promise;
            // True means do not suspend: the coroutine runs off its end and its frame is freed
            // with it. False keeps the finished frame, with the status in it, until ~Launch
            // destroys it.
            bool await_ready() const noexcept { return promise->detached; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Final final_suspend() noexcept { return Final{this}; }
        void return_value(int value) { status = value; }
        // Passes the exception on to whoever is running the coroutine: the caller of Play before
        // the first suspension, later the code that resumed it.
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    // The source is left with a null handle, which its destructor ignores; with two owners the
    // frame would be destroyed twice.
    Launch(Launch&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Launch& operator=(const Launch&) = delete;
    // A finished coroutine waits at its final suspend point and must be destroyed here. An
    // unfinished one must not be, since the platform loop will still resume it, so it is told to
    // free itself.
    ~Launch() {
        if (!m_Handle) return;
        if (m_Handle.done())
            m_Handle.destroy();
        else
            m_Handle.promise().detached = true;
    }
    // Needs a Launch that still holds its handle, not one that was moved from. The status can be
    // read after the end only because the final suspend keeps the frame.
    int StatusOrZero() const { return m_Handle.done() ? m_Handle.promise().status : 0; }

private:
    explicit Launch(Handle handle) : m_Handle(handle) {}
    Handle m_Handle;
};

// Ends with 2 when the command line or a file it names is refused, 1 when the assets are not found
// or the run fails, and 0 otherwise. It needs argc of at least 1, as argv[0] is used to look for
// the assets. The arguments are copied into strings, so nothing after the wait depends on argv.
Launch Play(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", error.c_str());
        co_return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        co_return 0;
    }
    if (o.version) {
        std::printf("convoy %s\n", GameVersion());
        co_return 0;
    }

    // Text resources: --resources wins; else the built-in assets.
    std::string resourcesRoot;
    if (!o.resources.empty()) {
        std::error_code ec;
        if (!fs::is_directory(o.resources, ec)) {
            std::fprintf(stderr, "convoy: --resources '%s' is not a directory\n", o.resources.c_str());
            co_return 2;
        }
        resourcesRoot = o.resources;
    } else {
        std::vector<std::string> searched;
        auto assets = FindAssetsDir(argv[0], searched);
        if (!assets) {
            std::string where;
            for (const auto& s : searched)
                where += (where.empty() ? "" : ", ") + s;
            std::fprintf(stderr, "convoy: cannot find the game's assets (looked in %s)\n", where.c_str());
            co_return 1;
        }
        resourcesRoot = *assets + "/Resources";
    }
    engine::Resources::SetRoot(resourcesRoot);

    const std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    // A failure here is only logged and the game goes on, since it can be played without saving.
    if (!engine::File::CreateDirectories(dataDir, &error))
        engine::Log::Error("convoy: the data directory is not usable, progress will not be saved: " + error);
    engine::Application::SetPersistentDataPath(dataDir);

    // Everything that can refuse the command line comes before the game starts: a bad
    // script or an output file that cannot be made ends the run with nothing played.
    engine::ScriptedInput script;
    // Loaded before the recorder opens, because the recording takes over the script's origin. The
    // loader's message goes through OneLine, as it can quote text from the script.
    if (!o.input.empty() && !engine::ScriptedInput::LoadFile(o.input, script, &error)) {
        std::fprintf(stderr, "convoy: %s\n", OneLine(error).c_str());
        co_return 2;
    }
    FingerRecorder recorder;
    // Scripted positions are recorded as the script gave them, so the file must state the script's
    // origin. The built-in player's positions are top-left, which is the case when there is no
    // script.
    if (!o.record.empty() && !recorder.Open(o.record, o.input.empty() || script.topLeftOrigin(), error)) {
        std::fprintf(stderr, "convoy: --record: %s\n", error.c_str());
        co_return 2;
    }
    OutputFile report;
    if (!o.report.empty() && !report.Open(o.report, error)) {
        std::fprintf(stderr, "convoy: --report: %s\n", error.c_str());
        co_return 2;
    }

    // Seeded before the first scene loads, so random numbers drawn during loading repeat as well.
    // A windowed run without --seed leaves the generator as it is.
    if (o.seed)
        engine::Random::InitState(static_cast<int>(*o.seed));
    else if (o.headless)
        engine::Random::InitState(1);

    // A window opens as the player left it last time, unless the command line says otherwise.
    // Headless runs never look: their screen is the command line's alone, so they repeat.
    int width = o.width, height = o.height;
    bool fullscreen = o.fullscreen;
    const std::string settingsPath = content::PlayerSettings::DefaultPath();
    if (!o.headless) {
        const content::PlayerSettings::Window kept = content::PlayerSettings::LoadWindow(settingsPath);
        const auto inRange = [](int side) { return side >= kMinScreenSide && side <= kMaxScreenSide; };
        // Both sides are taken or neither: a kept 0x960 fails the range test and the size from the
        // options stands.
        if (!o.sizeGiven && inRange(kept.windowWidth) && inRange(kept.windowHeight)) {
            width = kept.windowWidth;
            height = kept.windowHeight;
        }
        fullscreen = fullscreen || kept.fullscreen;
    }
    engine::Screen::SetResolution(width, height);
    engine::AudioMixer::Get().SetMute(o.mute);

    if (o.debug) content::SetDebugMenuEnabled(true);
    content::RegisterAll();
    Startup::Initialize();
    // Screen size, seed, sound and the debug switch are all set by now, so objects that read them
    // while the scene loads find this run's values.
    engine::World::Get().LoadNow(content::kFirstScene);

    // The first write error ends the run: a report or recording with a hole in it would
    // pass for a whole one.
    std::string writeError;
    // Does nothing without --record, and nothing more once a write has failed, so the first error
    // message is the one that survives to be printed at the end.
    auto recordEvent = [&](long long frame, FingerRecorder::Type type, float x, float y, int id) {
        if (recorder.IsOpen() && writeError.empty()) recorder.Record(frame, type, x, y, id, writeError);
    };

    if (!o.input.empty()) {
        script.SetFedListener([&](const engine::ScriptedInput::Event& e) {
            using T = engine::ScriptedInput::Type;
            const FingerRecorder::Type type = e.type == T::Down   ? FingerRecorder::Type::Down
                                              : e.type == T::Move ? FingerRecorder::Type::Move
                                              : e.type == T::Up   ? FingerRecorder::Type::Up
                                                                  : FingerRecorder::Type::Cancel;
            // The script reports an event as it feeds it, so the current frame is the one to write
            // down; the built-in player's events further down are fed a frame ahead.
            recordEvent(engine::Time::frameCount(), type, e.position.x, e.position.y, e.pointerId);
        });
        // Started only once the listener is in place, or the first events could be fed without
        // being recorded.
        script.Start();
    }

    std::unique_ptr<AutoPlayer> player;
    std::vector<FingerEvent> decided;
    if (o.autoplay) {
        // Without --seed the player's own generator starts from 1, in a window as well as
        // headless.
        player = std::make_unique<AutoPlayer>(o.model, static_cast<std::uint64_t>(o.seed.value_or(1)));
        player->SetShopping(!o.noShop);
    }

    LevelWatcher watcher;
    long long results = 0;

    engine::HeadlessPlatform::Config config;
    config.frameDt = o.frameDt;
    config.maxFrames = o.maxFrames;
    // A negative maxFrames or a levels of 0 means no limit. The frame count is passed in so that
    // afterFrame can ask about the frame just done: with --max-frames 100 it is true from frame
    // 100 on.
    auto stopping = [&](long long framesRun) {
        return !writeError.empty() || (o.levels > 0 && results >= o.levels) ||
               (o.maxFrames >= 0 && framesRun >= o.maxFrames) || engine::Application::quitRequested();
    };
    long long framesRun = 0;
    config.shouldStop = [&] { return stopping(framesRun); };
    double nextStats = engine::Time::realtimeSinceStartup() + 1.0;
    config.afterFrame = [&](long long frame) {
        framesRun = frame;
        if (o.stats && engine::Time::realtimeSinceStartup() >= nextStats) {
            // Stepping by one second from the last due time keeps the beat steady. After a stall
            // the lines catch up, one a frame: due at 5 with the clock at 8.2, four frames in a
            // row print, for 5, 6, 7 and 8.
            nextStats += 1.0;
            const auto& last = engine::RenderStats::LastFrame();
            engine::Log::Info("convoy: frame " + std::to_string(frame) + ": " +
                              std::to_string(last.drawCalls) + " draw calls, " +
                              std::to_string(last.triangles) + " triangles");
        }
        LevelResult result;
        // This comes before the stop test below, so the result that fills --levels counts in its
        // own frame and the player is not asked for another move.
        if (watcher.AfterFrame(result)) {
            ++results;
            if (report.IsOpen() && writeError.empty()) report.Write(result.ToJson() + "\n", writeError);
        }
        // A finger event after the last frame would never take effect: a recording must not
        // hold it.
        if (!player || stopping(frame)) return;
        // Decide only appends, so without this the last frame's events would be fed again.
        decided.clear();
        player->Decide(decided);
        // Fed now, these take effect at the next frame's input poll: that is the frame a
        // replay must name.
        const long long next = engine::Time::frameCount() + 1;
        for (const FingerEvent& e : decided) {
            // Input takes the converted position, while the recording keeps the top-left one, in
            // line with the origin its file was opened with.
            const engine::Vector2 at = engine::Screen::FromTopLeft({e.x, e.y});
            switch (e.type) {
            case FingerEvent::Type::Down:
                engine::Input::PointerDown(0, at);
                recordEvent(next, FingerRecorder::Type::Down, e.x, e.y, 0);
                break;
            case FingerEvent::Type::Move:
                engine::Input::PointerMove(0, at);
                recordEvent(next, FingerRecorder::Type::Move, e.x, e.y, 0);
                break;
            case FingerEvent::Type::Up:
                engine::Input::PointerUp(0, at);
                recordEvent(next, FingerRecorder::Type::Up, e.x, e.y, 0);
                break;
            }
        }
    };
    // frameDtGiven travels beside the frame time because the value alone cannot tell a default of
    // 1/60 from one the user asked for.
    const engine::PlatformChoice choice{o.headless, fullscreen, {o.screenshot, o.atFrame}, o.frameDtGiven};
    // The coroutine may be suspended here while Run returns 0 to its caller. Script, recorder,
    // report and the lambdas in config live in the coroutine's frame, so the references between
    // them stay good until the loop is over.
    const engine::PlatformRun run = co_await engine::PlatformLoop(choice, config);
    script.Stop();
    // The size must be positive, so a run that ends without a real window size does not overwrite
    // the one kept before.
    if (run.windowed && run.windowWidth > 0 && run.windowHeight > 0) {
        content::PlayerSettings::SaveWindow(settingsPath,
                                            {run.windowWidth, run.windowHeight, run.fullscreen});
    }
    if (!run.started) {
        std::fprintf(stderr, "convoy: %s (try --headless)\n", run.error.c_str());
        engine::World::Get().Reset();
        co_return 1;
    }
    const long long frames = run.frames;

    // Each step is skipped once an error is known, so a failed close cannot replace the message of
    // an earlier failed write. A close that fails itself makes the run end with 1.
    if (writeError.empty()) recorder.Close(writeError);
    if (writeError.empty()) report.Close(writeError);

    // A table that was never created counts as not loaded, like one whose loading did not
    // complete. The "/3" in the log line is written by hand and must follow the number of tests
    // here.
    int tables = 0;
    if (auto* t = CharacterDataTable::Instance(); t && t->IsLoadComplete()) ++tables;
    if (auto* t = StageDataTable::Instance(); t && t->IsLoadComplete()) ++tables;
    if (auto* t = LevelEndSequenceDataTable::Instance(); t && t->IsLoadComplete()) ++tables;
    // Where the game stood when the run ended: a run that never reached play says why.
    std::string where = "no game manager";
    // The summary reads these managers, so it has to be put together before the world is reset
    // below.
    if (const GameManager* game = GameManager::Instance()) {
        const FadeManager* fade = FadeManager::Instance();
        where = std::string("game state ") + GameStateName(game->CurrentState()) + ", screen cover " +
                (fade ? engine::Format("{0:F2}", fade->Progress()) : std::string("none"));
    }
    engine::Log::Info("convoy: ran " + std::to_string(frames) + " frames, " + std::to_string(results) +
                      " level results; " + where + "; publisher sdk " +
                      (engine::PublisherSdk::IsReady() ? "ready" : "not ready") + "; tables loaded " +
                      std::to_string(tables) + "/3");
    engine::World::Get().Reset();
    if (!writeError.empty()) {
        std::fprintf(stderr, "convoy: %s\n", writeError.c_str());
        co_return 1;
    }
    // A run that played to its end still gives 1 when the platform reports the screenshot missing,
    // so a calling script can notice.
    co_return run.screenshotMissing ? 1 : 0;
}

} // namespace

int Run(int argc, char** argv) {
    // The temporary Launch lives to the end of this statement: the status is read first, then its
    // destructor frees the finished coroutine or lets the waiting one go. In the second case the
    // final status no longer reaches this caller.
    return Play(argc, argv).StatusOrZero();
}

} // namespace convoy::app
