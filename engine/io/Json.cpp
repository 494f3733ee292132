#include "engine/io/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The scope keeps the length from before the append and cuts the path back to it when destroyed,
// so scopes must end in reverse order of creation. Inside "stage_data[1]", the member
// "clear_count" gives "stage_data[1].clear_count", then the path shrinks back to 13 characters.
JsonReadContext::Scope JsonReadContext::Member(std::string_view name) {
    const std::size_t length = m_Path.size();
    if (!m_Path.empty()) m_Path.push_back('.');
    m_Path.append(name);
    return Scope(*this, length);
}

JsonReadContext::Scope JsonReadContext::Element(std::size_t index) {
    const std::size_t length = m_Path.size();
    m_Path.push_back('[');
    m_Path += std::to_string(index);
    m_Path.push_back(']');
    return Scope(*this, length);
}

// The path is copied now because the enclosing scopes shorten it as the failed read unwinds. An
// empty path means the document's root value.
bool JsonReadContext::Fail(std::string_view reason) {
    if (!m_Error.empty()) return false;
    m_Error = m_Path.empty() ? std::string("top level") : m_Path;
    m_Error += ": ";
    m_Error += reason;
    return false;
}

bool JsonReadContext::TypeMismatch(const JsonValue& got, std::string_view expected) {
    std::string reason = "expected ";
    reason += expected;
    reason += ", got ";
    // Numbers are shown as written: "got 1.5" says more than "got number".
    reason += got.is_number() ? got.dump() : std::string(got.type_name());
    return Fail(reason);
}

namespace json_detail {

namespace {

bool OutOfRange(const JsonValue& in, JsonReadContext& ctx) {
    return ctx.Fail(in.dump() + " is out of range for this field");
}

// Integral doubles (3.0, 1e2) count as integers: JSON has one number type and hand-edited or
// tool-written files use either spelling.
bool IntegralDouble(const JsonValue& in, double& out, JsonReadContext& ctx) {
    // `out` is written even when the check fails, so callers pass a local and use it only after
    // true.
    out = in.get<double>();
    if (!std::isfinite(out) || std::trunc(out) != out) return ctx.TypeMismatch(in, "an integer");
    return true;
}

} // namespace

bool ReadSigned(const JsonValue& in, long long min, long long max, long long& out, JsonReadContext& ctx) {
    long long value = 0;
    // Tested before is_number_integer, which is also true for unsigned values; a number above the
    // int64 range would otherwise be read as signed. `max` must not be negative for the cast below
    // to hold.
    if (in.is_number_unsigned()) {
        const auto u = in.get<std::uint64_t>();
        if (u > static_cast<unsigned long long>(max)) return OutOfRange(in, ctx);
        value = static_cast<long long>(u);
    } else if (in.is_number_integer()) {
        value = in.get<std::int64_t>();
    } else if (in.is_number_float()) {
        double d = 0;
        if (!IntegralDouble(in, d, ctx)) return false;
        // 2^63 itself is not representable; the lower bound -2^63 is.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return OutOfRange(in, ctx);
        value = static_cast<long long>(d);
    } else {
        return ctx.TypeMismatch(in, "an integer");
    }
    // The field's own limits apply after the 64-bit conversion: 300 for an int8_t field gets this
    // far and fails here against 127.
    if (value < min || value > max) return OutOfRange(in, ctx);
    out = value;
    return true;
}

bool ReadUnsigned(const JsonValue& in, unsigned long long max, unsigned long long& out,
                  JsonReadContext& ctx) {
    unsigned long long value = 0;
    if (in.is_number_unsigned()) {
        value = in.get<std::uint64_t>();
    } else if (in.is_number_integer()) {
        return OutOfRange(in, ctx); // only negatives are stored as signed
    } else if (in.is_number_float()) {
        double d = 0;
        if (!IntegralDouble(in, d, ctx)) return false;
        // The upper bound is 2^64, excluded because converting it would overflow; checking before
        // the cast matters, as an out-of-range double to integer conversion is undefined.
        if (d < 0.0 || d >= 18446744073709551616.0) return OutOfRange(in, ctx);
        value = static_cast<unsigned long long>(d);
    } else {
        return ctx.TypeMismatch(in, "an integer");
    }
    if (value > max) return OutOfRange(in, ctx);
    out = value;
    return true;
}

bool ReadFloat(const JsonValue& in, float& out, JsonReadContext& ctx) {
    double d = 0;
    if (!ReadDouble(in, d, ctx)) return false;
    // Anything that would round to infinity; text like 3.4028235e38 still reads as FLT_MAX.
    constexpr double kFloatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    // The limit is FLT_MAX plus half the gap between the largest floats (2^104 / 2 = 2^103). A
    // value exactly on it would round to infinity, hence >= and not >.
    if (std::fabs(d) >= kFloatLimit) return OutOfRange(in, ctx);
    out = static_cast<float>(d);
    return true;
}

bool ReadDouble(const JsonValue& in, double& out, JsonReadContext& ctx) {
    if (!in.is_number()) return ctx.TypeMismatch(in, "a number");
    out = in.get<double>();
    return true;
}

// A direct cast of 0.1f gives about 0.10000000149; printing the float's shortest text "0.1" and
// parsing that as a double gives plain 0.1. Infinity and NaN skip the round trip.
double WidenForText(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    double wide = 0;
    const auto read = std::from_chars(buf, written.ptr, wide);
    return read.ec == std::errc() ? wide : static_cast<double>(value);
}

namespace {

// Builds the document from the parser's events. The library's own builder looks every member
// up in the insertion-ordered object it is filling, which is quadratic in the member count; this
// one keeps a hash index per open object, so a later duplicate still replaces the earlier value in
// its place, as before.
class DocumentBuilder {
public:
    explicit DocumentBuilder(JsonValue& root) : m_Root(root) {}

    const std::string& error() const { return m_Error; }

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(JsonValue::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(JsonValue::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(JsonValue::number_float_t value, const std::string&) { return Put(value) != nullptr; }
    bool string(JsonValue::string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(JsonValue::binary_t&) { return false; } // JSON text has no binary values

    bool start_object(std::size_t) {
        if (!Open()) return false;
        JsonValue* object = Put(JsonValue::object());
        m_Open.push_back(object);
        if (m_KeyIndex.size() < m_Open.size()) m_KeyIndex.resize(m_Open.size());
        m_KeyIndex[m_Open.size() - 1].clear();
        return true;
    }
    bool key(JsonValue::string_t& name) {
        // The ordered map's own look-ups search every member: work on the vector beneath it.
        auto& members = static_cast<std::vector<JsonValue::object_t::value_type>&>(
            m_Open.back()->get_ref<JsonValue::object_t&>());
        auto& index = m_KeyIndex[m_Open.size() - 1];
        const auto [found, added] = index.try_emplace(name, members.size());
        if (added) members.emplace_back(std::move(name), nullptr);
        m_Member = &members[found->second].second;
        return true;
    }
    bool end_object() {
        m_Open.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (!Open()) return false;
        m_Open.push_back(Put(JsonValue::array()));
        return true;
    }
    bool end_array() {
        m_Open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        m_Error = e.what();
        return false;
    }

private:
    bool Open() {
        if (m_Open.size() < Json::MAX_DEPTH) return true;
        m_Error = "nested deeper than " + std::to_string(Json::MAX_DEPTH) + " levels";
        return false;
    }

    // Where a value goes: the root, the end of the open array, or the member just named.
    template <class V> JsonValue* Put(V&& value) {
        if (m_Open.empty()) {
            m_Root = std::forward<V>(value);
            return &m_Root;
        }
        JsonValue& container = *m_Open.back();
        if (container.is_array()) {
            auto& elements = container.get_ref<JsonValue::array_t&>();
            elements.emplace_back(std::forward<V>(value));
            return &elements.back();
        }
        *m_Member = std::forward<V>(value);
        return m_Member;
    }

    JsonValue& m_Root;
    std::vector<JsonValue*> m_Open;
    // One index per open object, by depth; kept between objects so their tables are reused.
    std::vector<std::unordered_map<std::string, std::size_t>> m_KeyIndex;
    JsonValue* m_Member = nullptr;
    std::string m_Error;
};

} // namespace

bool Parse(std::string_view text, JsonValue& doc, std::string* error) noexcept {
    try {
        JsonValue parsed;
        DocumentBuilder builder(parsed);
        if (!JsonValue::sax_parse(text.data(), text.data() + text.size(), &builder)) {
            SetError(error, builder.error().empty() ? std::string("not valid JSON") : builder.error());
            return false;
        }
        doc = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        SetError(error, e.what());
    } catch (...) {
        SetError(error, "unexpected failure while parsing JSON");
    }
    return false;
}

std::string Dump(const JsonValue& doc) {
    // Invalid UTF-8 in a string becomes U+FFFD rather than an exception halfway through a save.
    return doc.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

std::size_t Depth(const JsonValue& doc) {
    std::size_t deepest = 0;
    std::vector<std::pair<const JsonValue*, std::size_t>> pending{{&doc, 0}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const JsonValue& child : *value)
            pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

void SetError(std::string* error, std::string_view text) noexcept {
    if (!error) return;
    try {
        // Copying the text can run out of memory, and an exception leaving a noexcept function
        // would end the program; an empty message is the fallback.
        error->assign(text);
    } catch (...) {
        error->clear();
    }
}

} // namespace json_detail

namespace Json {

bool Parse(std::string_view text, JsonValue& doc, std::string* error) noexcept {
    return json_detail::Parse(text, doc, error);
}

bool Dump(const JsonValue& doc, std::string& text, std::string* error) noexcept {
    try {
        if (json_detail::Depth(doc) > MAX_DEPTH) {
            json_detail::SetError(error, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
            return false;
        }
        text = json_detail::Dump(doc);
        return true;
    } catch (const std::exception& e) {
        json_detail::SetError(error, e.what());
    } catch (...) {
        json_detail::SetError(error, "unexpected failure while writing JSON");
    }
    return false;
}

} // namespace Json

} // namespace engine
