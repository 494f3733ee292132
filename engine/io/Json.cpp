/*
 * Holds the non-template half of JSON reading and writing: path tracking for error messages,
 * range-checked number conversion, and the calls into the JSON library. A read carries one context
 * down through the document; members and elements extend its path while they are being read, and
 * the first failure copies that path into the error. The number readers store their result only on
 * success, and parse exceptions become a false return with a message.
 */
#include "engine/io/Json.h"

#include <charconv>
#include <cmath>
#include <system_error>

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

bool Parse(std::string_view text, JsonValue& doc, std::string* error) noexcept {
    try {
        // `doc` is assigned only after the whole text has parsed, so a syntax error leaves it as
        // it was.
        doc = JsonValue::parse(text.data(), text.data() + text.size());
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

} // namespace engine
