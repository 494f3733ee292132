/*
 * Turns a JSON list of pointer events into a checked script and replays it into Input frame by
 * frame. Parse reads each entry with ReadEvent, then checks it against the entries before it, and
 * replaces the target's script only once the whole list has passed. Start registers Feed with
 * Input, and Feed moves m_Next through the events as Due lets them go. m_Next is the only replay
 * position: Parse rewinds it, while Start and Stop leave it alone.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"

namespace engine {

namespace {

const char* TypeName(ScriptedInput::Type type) {
    switch (type) {
    case ScriptedInput::Type::Down: return "down";
    case ScriptedInput::Type::Move: return "move";
    case ScriptedInput::Type::Up: return "up";
    case ScriptedInput::Type::Cancel: return "cancel";
    }
    return "?";
}

std::string Where(std::size_t index) { return "input script events[" + std::to_string(index) + "]"; }

// Returns false so that a check can report and leave in one return statement; a null `error` just
// drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Checks one entry on its own; rules that span entries, such as time order and which pointers are
// down, are left to Parse. `out` may be partly filled when this fails, so the caller must discard
// it.
bool ReadEvent(const JsonValue& entry, std::size_t index, ScriptedInput::Event& out, std::string* error) {
    const std::string where = Where(index);
    if (!entry.is_object()) return Fail(error, where + ": expected an object");
    for (const auto& [key, value] : entry.items()) {
        (void)value;
        if (key != "t" && key != "frame" && key != "type" && key != "x" && key != "y" && key != "id")
            return Fail(error, where + ": unknown member \"" + key + "\" (expected t or frame, type, x, y, id)");
    }
    const bool hasT = entry.contains("t"), hasFrame = entry.contains("frame");
    // Equal flags mean both keys or neither, so this one test refuses both cases.
    if (hasT == hasFrame) return Fail(error, where + ": needs exactly one of \"t\" (seconds) or \"frame\"");
    if (hasT) {
        const JsonValue& t = entry["t"];
        if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
            return Fail(error, where + ": \"t\" must be a number of seconds >= 0");
        out.time = t.get<double>();
    } else {
        const JsonValue& f = entry["frame"];
        // A whole number spelt as a fraction, such as 90.0, is stored as a float and refused here.
        if (!f.is_number_integer() || f.get<long long>() < 0)
            return Fail(error, where + ": \"frame\" must be a whole number >= 0");
        out.byFrame = true;
        out.frame = f.get<long long>();
    }
    if (!entry.contains("type") || !entry["type"].is_string())
        return Fail(error, where + ": needs a \"type\": \"down\", \"move\", \"up\" or \"cancel\"");
    const std::string type = entry["type"].get<std::string>();
    if (type == "down") out.type = ScriptedInput::Type::Down;
    else if (type == "move") out.type = ScriptedInput::Type::Move;
    else if (type == "up") out.type = ScriptedInput::Type::Up;
    else if (type == "cancel") out.type = ScriptedInput::Type::Cancel;
    else
        return Fail(error, where + ": unknown type \"" + type + "\" (expected down, move, up or cancel)");
    // A cancel may leave out x and y, but any it does give are still checked below.
    const bool needsPosition = out.type != ScriptedInput::Type::Cancel;
    for (const char* axis : {"x", "y"}) {
        if (!entry.contains(axis)) {
            if (needsPosition) return Fail(error, where + ": \"" + type + "\" needs \"" + axis + "\"");
            continue;
        }
        const JsonValue& v = entry[axis];
        // A number a float cannot hold would reach the game, and the recording, as infinity.
        constexpr double kFloatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
        // The limit lies halfway between the largest float and 2^128, so a value just above the
        // largest float still rounds down to it and passes. The negated comparison also refuses
        // NaN.
        if (!v.is_number() || !(std::fabs(v.get<double>()) < kFloatLimit))
            return Fail(error, where + ": \"" + axis + "\" must be a number of pixels");
        (axis[0] == 'x' ? out.position.x : out.position.y) = v.get<float>();
    }
    if (entry.contains("id")) {
        const JsonValue& id = entry["id"];
        if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000)
            return Fail(error, where + ": \"id\" must be a whole number from 0 to 1000");
        out.pointerId = id.get<int>();
    }
    return true;
}

} // namespace

ScriptedInput::~ScriptedInput() { Stop(); }

bool ScriptedInput::Parse(std::string_view json, ScriptedInput& out, std::string* error) {
    JsonValue doc;
    std::string parseError;
    if (!json_detail::Parse(json, doc, &parseError)) return Fail(error, "input script: not valid JSON: " + parseError);
    bool topLeft = true;
    // Points at the document itself for a bare array, or at its "events" member for the object
    // form, so one loop serves both.
    const JsonValue* list = &doc;
    if (doc.is_object()) {
        for (const auto& [key, value] : doc.items()) {
            (void)value;
            if (key != "origin" && key != "events")
                return Fail(error, "input script: unknown member \"" + key + "\" (expected origin, events)");
        }
        if (doc.contains("origin")) {
            const JsonValue& o = doc["origin"];
            if (o == "top-left") topLeft = true;
            else if (o == "bottom-left") topLeft = false;
            else return Fail(error, "input script: \"origin\" must be \"top-left\" or \"bottom-left\"");
        }
        if (!doc.contains("events")) return Fail(error, "input script: needs an \"events\" array");
        list = &doc["events"];
    }
    if (!list->is_array()) return Fail(error, "input script: expected an array of events");

    // Events collect in a local list, so a bad entry halfway through leaves `out` and any replay
    // it is running untouched.
    std::vector<Event> events;
    // Ids of the pointers that are down after the entries read so far.
    std::vector<int> down;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Event e;
        if (!ReadEvent((*list)[i], i, e, error)) return false;
        // Only the entry directly before is compared, and only if it uses the same key: t 0.5,
        // frame 90, t 0.2 is accepted, and the last event simply waits behind frame 90.
        if (!events.empty() && events.back().byFrame == e.byFrame) {
            const Event& prev = events.back();
            // Equal times pass, so several events can share a frame, for example two fingers going
            // down together.
            if (e.byFrame ? e.frame < prev.frame : e.time < prev.time)
                return Fail(error, Where(i) + ": goes back in time (" +
                                       (e.byFrame ? "frame " + std::to_string(e.frame) + " after frame " +
                                                        std::to_string(prev.frame)
                                                  : Format("t {0} after t {1}", e.time, prev.time)) +
                                       ")");
        }
        auto it = std::find(down.begin(), down.end(), e.pointerId);
        const bool isDown = it != down.end();
        if (e.type == Type::Down && isDown)
            return Fail(error, Where(i) + ": \"down\" for pointer " + std::to_string(e.pointerId) +
                                   ", which is already down");
        if (e.type != Type::Down && !isDown)
            return Fail(error, Where(i) + ": \"" + TypeName(e.type) + "\" for pointer " +
                                   std::to_string(e.pointerId) + ", which is not down");
        if (e.type == Type::Down) down.push_back(e.pointerId);
        // `it` is still valid here: the check above proved the pointer is down, and the push_back,
        // which could invalidate it, runs only for Down.
        if (e.type == Type::Up || e.type == Type::Cancel) down.erase(it);
        events.push_back(e);
    }

    // Ends a replay of the old script before its events are replaced; the caller must call Start
    // again to run the new one.
    out.Stop();
    out.m_Events = std::move(events);
    out.m_TopLeft = topLeft;
    out.m_Next = 0;
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path, ScriptedInput& out, std::string* error) {
    std::string text, readError;
    if (!File::ReadAllText(path, text, &readError))
        return Fail(error, "input script " + path + ": " + readError);
    std::string parseError;
    if (!Parse(text, out, &parseError)) return Fail(error, path + ": " + parseError);
    return true;
}

// The leading Stop keeps a second Start from registering two feeders, which would leave the first
// with no id to remove it by. Starting after a Stop resumes at the next unfed event. The feeder
// captures `this`, which is why the destructor stops it and copying is disabled.
void ScriptedInput::Start() {
    Stop();
    m_Feeder = Input::AddFeeder([this] { Feed(); });
}

// Id 0 means no feeder is registered, so calling this repeatedly, or before Start, does nothing.
void ScriptedInput::Stop() {
    if (m_Feeder != 0) Input::RemoveFeeder(m_Feeder);
    m_Feeder = 0;
}

bool ScriptedInput::Due(const Event& e) const {
    // At or past the frame, not equal to it: an event for frame 90 held up behind one that comes
    // due in frame 100 is still fed, in frame 100.
    if (e.byFrame) return Time::frameCount() >= e.frame;
    // Frame times are sums of floats: allow for their rounding so "t": 0.5 lands on the
    // frame that is meant to reach half a second.
    return Time::time() + 1e-5 >= e.time;
}

// Feeds every event due now in one call, so a down and an up with the same time both reach Input
// in the same frame. The first event not yet due ends the loop.
void ScriptedInput::Feed() {
    while (m_Next < m_Events.size() && Due(m_Events[m_Next])) {
        const Event& e = m_Events[m_Next++];
        // Converted at replay time, so the screen height in force at that moment counts: on a
        // 960-pixel-high screen y 800 becomes 160. The stored event keeps the script's own
        // coordinates, and the listener receives those.
        const Vector2 p = m_TopLeft ? Screen::FromTopLeft(e.position) : e.position;
        switch (e.type) {
        case Type::Down: Input::PointerDown(e.pointerId, p); break;
        case Type::Move: Input::PointerMove(e.pointerId, p); break;
        case Type::Up: Input::PointerUp(e.pointerId, p); break;
        case Type::Cancel: Input::PointerCancel(e.pointerId); break;
        }
        // Runs after Input has the event and m_Next has moved past it, so finished() is already
        // true during the call for the last event.
        if (m_FedListener) m_FedListener(e);
    }
}

} // namespace engine
