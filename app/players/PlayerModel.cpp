/*
 * Converts a player model between its text form and its kind and value. Both directions read
 * kModels: ParsePlayerModel finds a row by name, Name finds it by kind, so spelling, range and
 * error wording cannot drift apart between them.
 */
#include "app/players/PlayerModel.h"

#include <array>
#include <charconv>
#include <cmath>

namespace convoy::app {

namespace {

struct ModelInfo {
    PlayerModel::Kind kind;
    const char* name;
    // Empty for a model without a parameter; else what the parameter is, for the error line.
    const char* wants;
    // Both bounds are inclusive unless loOpen is set; they go unread when wants is empty.
    float lo, hi;
    bool loOpen; // the lower bound itself is refused
};

// Half of the 540-pixel screen the lane drags are measured on.
constexpr float kHalfScreen = 270.0f;

// A kind without a row here cannot be parsed, and Name gives "?" for it.
constexpr std::array<ModelInfo, 7> kModels{{
    {PlayerModel::Kind::Best, "best", "", 0, 0, false},
    {PlayerModel::Kind::Lazy, "lazy", "", 0, 0, false},
    {PlayerModel::Kind::Lane, "lane", "pixels from the middle, -270 to 270", -kHalfScreen, kHalfScreen,
     false},
    {PlayerModel::Kind::Gates, "gates", "a probability from 0 to 1", 0, 1, false},
    {PlayerModel::Kind::Worse, "worse", "", 0, 0, false},
    {PlayerModel::Kind::Lag, "lag", "seconds from 0 to 2", 0, 2, false},
    {PlayerModel::Kind::Random, "random", "seconds above 0, up to 60", 0, 60, true},
}};

// Written by hand, so it has to be kept in step with kModels.
const char* kAll = "best, lazy, lane:DX, gates:P, worse, lag:S or random:S";

} // namespace

std::string PlayerModel::Name() const {
    for (const ModelInfo& m : kModels) {
        if (m.kind != kind) continue;
        if (!*m.wants) return m.name;
        std::array<char, 32> buf{};
        // Gives the shortest text that reads back as the same float, without a terminator, hence
        // the explicit end below.
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
        return std::string(m.name) + ":" + std::string(buf.data(), r.ptr);
    }
    return "?";
}

std::optional<PlayerModel> ParsePlayerModel(const std::string& text, std::string& error) {
    const std::size_t colon = text.find(':');
    // Without a colon this takes the whole text; "lag:0.25" gives "lag".
    const std::string name = text.substr(0, colon);
    for (const ModelInfo& m : kModels) {
        if (name != m.name) continue;
        PlayerModel model;
        model.kind = m.kind;
        if (!*m.wants) {
            // The colon alone is enough to refuse, so "best:" fails too.
            if (colon == std::string::npos) return model;
            error = "convoy: the player model " + name + " takes no parameter, not '" + text + "'";
            return std::nullopt;
        }
        const std::string v = colon == std::string::npos ? "" : text.substr(colon + 1);
        const char* end = v.data() + v.size();
        const auto [p, ec] = std::from_chars(v.data(), end, model.value);
        // Comparing p with end refuses trailing text such as "0.5x". The finite check is needed
        // because from_chars accepts "nan", which would slip through the range comparisons. An
        // open bound makes "random:0" fail where "lag:0" passes.
        if (v.empty() || ec != std::errc{} || p != end || !std::isfinite(model.value) || model.value < m.lo ||
            model.value > m.hi || (m.loOpen && model.value == m.lo)) {
            error = "convoy: the player model " + name + " wants " + m.wants + ", as in " + name + ":" +
                    (m.kind == PlayerModel::Kind::Lane    ? "-80"
                     : m.kind == PlayerModel::Kind::Gates ? "0.5"
                                                          : "0.25") +
                    ", not '" + text + "'";
            return std::nullopt;
        }
        return model;
    }
    error = std::string("convoy: --autoplay wants a player model (") + kAll + "), not '" + text + "'";
    return std::nullopt;
}

} // namespace convoy::app
