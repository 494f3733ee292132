#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/io/Json.h"
#include "support/QuietMesa.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

using namespace std::chrono_literals;

bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

pid_t StartShell(const std::string& command) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(-pid, SIGTERM);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// A virtual X display of 1280x1024, optionally with a window manager, for the length of a test.
class XDisplay {
public:
    XDisplay(const TempDir& dir, bool windowManager) {
        const std::string numberFile = dir.file(windowManager ? "display-wm" : "display");
        m_Server = StartShell("exec Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>" +
                              ShellQuote(numberFile) + " 2>/dev/null");
        WaitFor(
            [&] {
                std::ifstream in(numberFile);
                std::string n;
                return in >> n && !n.empty() && (m_Name = ":" + n, true);
            },
            10s);
        if (m_Name.empty()) return;
        if (windowManager) {
            m_Manager = StartShell("DISPLAY=" + m_Name + " exec openbox >/dev/null 2>&1");
            // Up once it has claimed the screen: a window it manages gets a frame.
            WaitFor(
                [&] {
                    return !Output(Env() +
                                   " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -v 'not found'")
                                .empty();
                },
                10s);
        }
    }
    ~XDisplay() {
        Stop(m_Manager);
        Stop(m_Server);
    }
    bool ok() const { return !m_Name.empty(); }
    std::string Env() const { return "DISPLAY=" + m_Name; }
    std::string Xdotool(const std::string& args) const {
        return Output(Env() + " xdotool " + args + " 2>/dev/null");
    }

private:
    pid_t m_Server = -1;
    pid_t m_Manager = -1;
    std::string m_Name;
};

engine::JsonValue Settings(const std::string& dataDir) {
    std::ifstream in(dataDir + "/settings.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::JsonValue doc = engine::JsonValue::parse(text.str(), nullptr, false);
    return doc.is_object() ? doc : engine::JsonValue::object();
}

// One windowed game on the display: started, found, and ended as a player ends it (Escape).
class Game {
public:
    Game(const XDisplay& x, const TempDir& dir, const std::string& args) : m_X(x) {
        m_Log = dir.file("game.log");
        m_Pid = testing_support::StartConvoy("--data-dir " + ShellQuote(dir.file("data")) + " " + args, m_Log,
                                             x.Env() + " SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0");
        WaitFor([&] { return !(m_Window = x.Xdotool("search --name '^Convoy'")).empty(); }, 20s);
        if (const auto nl = m_Window.find('\n'); nl != std::string::npos) m_Window = m_Window.substr(0, nl);
    }
    ~Game() {
        int status = 0;
        if (m_Pid > 0 && !testing_support::ExitedYet(m_Pid, status)) Stop(m_Pid);
    }
    bool found() const { return !m_Window.empty(); }
    // "WxH" as the X server has the window.
    std::string Size() const {
        const std::string g = m_X.Xdotool("getwindowgeometry " + m_Window);
        const auto at = g.find("Geometry: ");
        return at == std::string::npos ? g : g.substr(at + 10);
    }
    void Key(const char* key) const {
        m_X.Xdotool("windowfocus --sync " + m_Window);
        m_X.Xdotool(std::string("key ") + key);
    }
    void Click(int x, int y) const {
        m_X.Xdotool("mousemove --window " + m_Window + " " + std::to_string(x) + " " + std::to_string(y));
        m_X.Xdotool("click 1");
    }
    // Escape ends the run the ordinary way, which keeps the window's size for the next launch.
    bool Quit() {
        Key("Escape");
        int status = -1;
        const bool ended = WaitFor([&] { return testing_support::ExitedYet(m_Pid, status); }, 20s);
        if (ended) m_Pid = -1;
        return ended && status == 0;
    }
    std::string Log() const {
        std::ifstream in(m_Log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    const XDisplay& m_X;
    pid_t m_Pid = -1;
    std::string m_Window;
    std::string m_Log;
};

} // namespace

// A player's window, on a desktop with a window manager and on a bare X server without one:
// it opens at the size asked for, F11 and back leaves it at that size with the title's sound
// switch where a click finds it, M is remembered like the switch, and the window's size and
// full-screen state come back at the next launch.
TEST(WindowHabitsTest, TheWindowOpensAsAskedSurvivesFullScreenAndIsRemembered) {
    if (!Have("Xvfb") || !Have("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup installs them)";
    testing_support::UseQuietMesa();
    for (const bool windowManager : {false, true}) {
        SCOPED_TRACE(windowManager ? "with a window manager" : "without a window manager");
        if (windowManager && !Have("openbox")) {
            ADD_FAILURE() << "needs openbox (scripts/setup installs it)";
            continue;
        }
        TempDir dir;
        XDisplay x(dir, windowManager);
        ASSERT_TRUE(x.ok()) << "Xvfb did not start";
        const std::string data = dir.file("data");
        {
            Game game(x, dir, "");
            ASSERT_TRUE(game.found()) << game.Log();
            EXPECT_EQ(game.Size(), "540x960") << "the desktop holds the asked size";
            game.Key("F11");
            ASSERT_TRUE(WaitFor([&] { return game.Size() == "1280x1024"; }, 10s)) << game.Size();
            game.Key("F11");
            ASSERT_TRUE(WaitFor([&] { return game.Size() == "540x960"; }, 10s)) << game.Size();
            // The title's sound switch, 55 pixels in from the top-right corner of a 540 wide
            // window: reachable only when the picture is laid out for the window it is in.
            // A window manager may take the focus away for a moment while the window changes;
            // the game then pauses, and the first click back only resumes it.
            bool switched = false;
            for (int attempt = 0; attempt < 3 && !switched; ++attempt) {
                game.Click(485, 55);
                switched = WaitFor([&] { return Settings(data).value("soundOn", true) == false; }, 6s);
            }
            EXPECT_TRUE(switched) << "the clicks did not reach the sound switch\n" << game.Log();
            game.Key("m");
            EXPECT_TRUE(WaitFor([&] { return Settings(data).value("soundOn", false) == true; }, 10s))
                << "M is remembered like the switch";
            ASSERT_TRUE(game.Quit()) << game.Log();
        }
        const engine::JsonValue kept = Settings(data);
        EXPECT_EQ(kept.value("windowWidth", 0), 540);
        EXPECT_EQ(kept.value("windowHeight", 0), 960);
        EXPECT_EQ(kept.value("fullscreen", true), false);

        {
            Game game(x, dir, "--size 360x640");
            ASSERT_TRUE(game.found()) << game.Log();
            EXPECT_EQ(game.Size(), "360x640");
            game.Key("F11");
            ASSERT_TRUE(WaitFor([&] { return game.Size() == "1280x1024"; }, 10s)) << game.Size();
            ASSERT_TRUE(game.Quit()) << game.Log();
        }
        {
            Game game(x, dir, "");
            ASSERT_TRUE(game.found()) << game.Log();
            EXPECT_TRUE(WaitFor([&] { return game.Size() == "1280x1024"; }, 10s)) << "back in full screen";
            game.Key("F11");
            EXPECT_TRUE(WaitFor([&] { return game.Size() == "360x640"; }, 10s))
                << "leaving it for the size kept from last time: " << game.Size();
            ASSERT_TRUE(game.Quit()) << game.Log();
        }
    }
}
