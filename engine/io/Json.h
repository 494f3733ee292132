#pragma once
// Field-by-field JSON for plain records: save games, settings and content tables.
//
//   struct StageData {
//       int stageId = 0;
//       int clear_count = 0;
//       CONVOY_JSON_FIELDS(stageId, clear_count)
//   };
//   std::string text = engine::Json::ToJson(stage);      // {"stageId":1,"clear_count":2}
//   StageData loaded;                                       // defaults stay where JSON is silent
//   if (!engine::Json::FromJson(text, loaded, &error)) ...
//
// Members are written in declaration order under their C++ names. Reading matches by name,
// ignores unknown members and leaves a field untouched when its member is missing or null, so a
// save from an older build loads into today's defaults. A value that does not fit its field
// fails the whole read and names the path ("stage_data[1].clear_count"); `out` is then left
// exactly as it was.
//
// Supported: bool, every integer type, float, double, enums (as their integer), std::string,
// std::vector<T>, records, and Color / Vector2 / Vector3 / Vector4 as {"r","g","b","a"} / {"x",...}.
// To add a type:
//   - a record you cannot edit: CONVOY_JSON_EXTERNAL_FIELDS(ns::Type, a, b) at global scope;
//   - anything else: specialise engine::JsonSerializer<T> with
//       static void Write(JsonValue& out, const T& value);
//       static bool Read(const JsonValue& in, T& value, JsonReadContext& ctx);  // ctx.Fail on error
// Records must be namespace-scope types (local classes cannot hold the member template).
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// --- Field lists -----------------------------------------------------------------------------

#define CONVOY_JSON_CAT_(a, b) a##b
#define CONVOY_JSON_CAT(a, b) CONVOY_JSON_CAT_(a, b)
#define CONVOY_JSON_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18,  \
                           _19, _20, _21, _22, _23, _24, N, ...)                                             \
    N
#define CONVOY_JSON_COUNT(...)                                                                               \
    CONVOY_JSON_COUNT_(__VA_ARGS__, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,  \
                       5, 4, 3, 2, 1, 0)
#define CONVOY_JSON_EACH_1(m, x) m(x)
#define CONVOY_JSON_EACH_2(m, x, ...) m(x) CONVOY_JSON_EACH_1(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_3(m, x, ...) m(x) CONVOY_JSON_EACH_2(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_4(m, x, ...) m(x) CONVOY_JSON_EACH_3(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_5(m, x, ...) m(x) CONVOY_JSON_EACH_4(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_6(m, x, ...) m(x) CONVOY_JSON_EACH_5(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_7(m, x, ...) m(x) CONVOY_JSON_EACH_6(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_8(m, x, ...) m(x) CONVOY_JSON_EACH_7(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_9(m, x, ...) m(x) CONVOY_JSON_EACH_8(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_10(m, x, ...) m(x) CONVOY_JSON_EACH_9(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_11(m, x, ...) m(x) CONVOY_JSON_EACH_10(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_12(m, x, ...) m(x) CONVOY_JSON_EACH_11(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_13(m, x, ...) m(x) CONVOY_JSON_EACH_12(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_14(m, x, ...) m(x) CONVOY_JSON_EACH_13(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_15(m, x, ...) m(x) CONVOY_JSON_EACH_14(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_16(m, x, ...) m(x) CONVOY_JSON_EACH_15(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_17(m, x, ...) m(x) CONVOY_JSON_EACH_16(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_18(m, x, ...) m(x) CONVOY_JSON_EACH_17(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_19(m, x, ...) m(x) CONVOY_JSON_EACH_18(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_20(m, x, ...) m(x) CONVOY_JSON_EACH_19(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_21(m, x, ...) m(x) CONVOY_JSON_EACH_20(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_22(m, x, ...) m(x) CONVOY_JSON_EACH_21(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_23(m, x, ...) m(x) CONVOY_JSON_EACH_22(m, __VA_ARGS__)
#define CONVOY_JSON_EACH_24(m, x, ...) m(x) CONVOY_JSON_EACH_23(m, __VA_ARGS__)
#define CONVOY_JSON_FOR_EACH(m, ...)                                                                         \
    CONVOY_JSON_CAT(CONVOY_JSON_EACH_, CONVOY_JSON_COUNT(__VA_ARGS__))(m, __VA_ARGS__)

#define CONVOY_JSON_VISIT_FIELD_(field) &&convoyJsonVisit(#field, convoyJsonSelf.field)

// Inside a record, listing up to 24 members in the order they are written.
#define CONVOY_JSON_FIELDS(...)                                                                              \
    friend struct ::engine::JsonAccess;                                                                      \
    using ConvoyJsonFieldsDeclared = void;                                                                   \
    template <class ConvoyJsonSelf, class ConvoyJsonVisitor>                                                 \
    static bool ConvoyJsonVisit(ConvoyJsonSelf& convoyJsonSelf, ConvoyJsonVisitor&& convoyJsonVisit) {       \
        return true CONVOY_JSON_FOR_EACH(CONVOY_JSON_VISIT_FIELD_, __VA_ARGS__);                             \
    }

// At global namespace scope, for a record type whose definition cannot carry the macro.
#define CONVOY_JSON_EXTERNAL_FIELDS(Type, ...)                                                               \
    template <> struct engine::JsonExternalFields<Type> {                                                    \
        static constexpr bool kDeclared = true;                                                              \
        template <class ConvoyJsonSelf, class ConvoyJsonVisitor>                                             \
        static bool Visit(ConvoyJsonSelf& convoyJsonSelf, ConvoyJsonVisitor&& convoyJsonVisit) {             \
            return true CONVOY_JSON_FOR_EACH(CONVOY_JSON_VISIT_FIELD_, __VA_ARGS__);                         \
        }                                                                                                    \
    };

namespace engine {

// Insertion-ordered, so written members keep declaration order.
using JsonValue = nlohmann::ordered_json;

template <class T> struct JsonExternalFields { static constexpr bool kDeclared = false; };

// Befriended by CONVOY_JSON_FIELDS, so the field list may sit in a private section.
struct JsonAccess {
    template <class T> static constexpr bool kDeclared = requires { typename T::ConvoyJsonFieldsDeclared; };

    template <class Self, class Visitor> static bool Visit(Self& self, Visitor&& visitor) {
        using T = std::remove_const_t<Self>;
        if constexpr (kDeclared<T>)
            return T::ConvoyJsonVisit(self, std::forward<Visitor>(visitor));
        else
            return JsonExternalFields<T>::Visit(self, std::forward<Visitor>(visitor));
    }
};

template <class T>
concept JsonRecord = std::is_class_v<T> &&(JsonAccess::kDeclared<T> || JsonExternalFields<T>::kDeclared);

// Where a read is in the document, so the first failure can say which member broke it.
class JsonReadContext {
public:
    class Scope {
    public:
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { m_Context.m_Path.resize(m_Length); }

    private:
        friend class JsonReadContext;
        Scope(JsonReadContext& context, std::size_t length) : m_Context(context), m_Length(length) {}
        JsonReadContext& m_Context;
        std::size_t m_Length;
    };

    [[nodiscard]] Scope Member(std::string_view name);
    [[nodiscard]] Scope Element(std::size_t index);

    // Records "<path>: <reason>" (first failure wins) and returns false, for `return ctx.Fail(..)`.
    bool Fail(std::string_view reason);
    // "expected <expected>, got <the JSON type or number>".
    bool TypeMismatch(const JsonValue& got, std::string_view expected);

    const std::string& path() const { return m_Path; }
    const std::string& error() const { return m_Error; }

private:
    std::string m_Path;
    std::string m_Error;
};

namespace json_detail {
bool ReadSigned(const JsonValue& in, long long min, long long max, long long& out, JsonReadContext& ctx);
bool ReadUnsigned(const JsonValue& in, unsigned long long max, unsigned long long& out, JsonReadContext& ctx);
bool ReadFloat(const JsonValue& in, float& out, JsonReadContext& ctx);
bool ReadDouble(const JsonValue& in, double& out, JsonReadContext& ctx);
// The double whose shortest text equals the float's, so 0.1f is written as 0.1.
double WidenForText(float value);
// Linear in the size of the text and refuses nesting deeper than Json::MAX_DEPTH.
bool Parse(std::string_view text, JsonValue& doc, std::string* error) noexcept;
std::string Dump(const JsonValue& doc);
// How deeply arrays and objects nest in `doc` (a scalar is 0), counted without recursion.
std::size_t Depth(const JsonValue& doc);
void SetError(std::string* error, std::string_view text) noexcept;
} // namespace json_detail

// Specialise for types that are not records (see the top of this file).
template <class T> struct JsonSerializer;

template <> struct JsonSerializer<bool> {
    static void Write(JsonValue& out, bool value) { out = value; }
    static bool Read(const JsonValue& in, bool& value, JsonReadContext& ctx) {
        if (!in.is_boolean()) return ctx.TypeMismatch(in, "true or false");
        value = in.get<bool>();
        return true;
    }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct JsonSerializer<T> {
    static void Write(JsonValue& out, T value) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<std::int64_t>(value);
        else
            out = static_cast<std::uint64_t>(value);
    }
    static bool Read(const JsonValue& in, T& value, JsonReadContext& ctx) {
        if constexpr (std::is_signed_v<T>) {
            long long v = 0;
            if (!json_detail::ReadSigned(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v,
                                         ctx))
                return false;
            value = static_cast<T>(v);
        } else {
            unsigned long long v = 0;
            if (!json_detail::ReadUnsigned(in, std::numeric_limits<T>::max(), v, ctx)) return false;
            value = static_cast<T>(v);
        }
        return true;
    }
};

template <> struct JsonSerializer<float> {
    static void Write(JsonValue& out, float value) { out = json_detail::WidenForText(value); }
    static bool Read(const JsonValue& in, float& value, JsonReadContext& ctx) {
        return json_detail::ReadFloat(in, value, ctx);
    }
};

template <> struct JsonSerializer<double> {
    static void Write(JsonValue& out, double value) { out = value; }
    static bool Read(const JsonValue& in, double& value, JsonReadContext& ctx) {
        return json_detail::ReadDouble(in, value, ctx);
    }
};

template <class T>
requires std::is_enum_v<T>
struct JsonSerializer<T> {
    using Underlying = std::underlying_type_t<T>;
    static void Write(JsonValue& out, T value) {
        JsonSerializer<Underlying>::Write(out, static_cast<Underlying>(value));
    }
    static bool Read(const JsonValue& in, T& value, JsonReadContext& ctx) {
        Underlying raw{};
        if (!JsonSerializer<Underlying>::Read(in, raw, ctx)) return false;
        value = static_cast<T>(raw);
        return true;
    }
};

template <> struct JsonSerializer<std::string> {
    static void Write(JsonValue& out, const std::string& value) { out = value; }
    static bool Read(const JsonValue& in, std::string& value, JsonReadContext& ctx) {
        if (!in.is_string()) return ctx.TypeMismatch(in, "a string");
        value = in.get_ref<const std::string&>();
        return true;
    }
};

template <class T> struct JsonSerializer<std::vector<T>> {
    static void Write(JsonValue& out, const std::vector<T>& value) {
        out = JsonValue::array();
        for (const T& element : value) {
            out.push_back(JsonValue());
            JsonSerializer<T>::Write(out.back(), element);
        }
    }
    // Replaces the whole vector; each element starts from T{} (a null element stays T{}).
    static bool Read(const JsonValue& in, std::vector<T>& value, JsonReadContext& ctx) {
        if (!in.is_array()) return ctx.TypeMismatch(in, "an array");
        std::vector<T> result;
        result.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            const JsonValue& item = in[i];
            T element{};
            if (!item.is_null()) {
                const auto scope = ctx.Element(i);
                if (!JsonSerializer<T>::Read(item, element, ctx)) return false;
            }
            result.push_back(std::move(element));
        }
        value = std::move(result);
        return true;
    }
};

template <JsonRecord T> struct JsonSerializer<T> {
    static void Write(JsonValue& out, const T& value) {
        out = JsonValue::object();
        JsonAccess::Visit(value, [&out](const char* name, const auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            JsonSerializer<Field>::Write(out[name], field);
            return true;
        });
    }
    static bool Read(const JsonValue& in, T& value, JsonReadContext& ctx) {
        if (!in.is_object()) return ctx.TypeMismatch(in, "an object");
        return JsonAccess::Visit(value, [&in, &ctx](const char* name, auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            const auto found = in.find(name);
            if (found == in.end() || found->is_null()) return true;
            const auto scope = ctx.Member(name);
            return JsonSerializer<Field>::Read(*found, field, ctx);
        });
    }
};

namespace Json {

// Records and scripts nest a few levels; a document nested deeper than this is refused on
// reading and on writing, so no recursive walk can run out of stack on a hostile file.
inline constexpr std::size_t MAX_DEPTH = 64;

// A whole document, for files whose members are not all known (settings kept member by member).
// Never throws; on failure `doc` is unchanged and `error` (if given) says why.
bool Parse(std::string_view text, JsonValue& doc, std::string* error = nullptr) noexcept;
// Compact text; false (and `text` unchanged) for a document nested deeper than MAX_DEPTH.
bool Dump(const JsonValue& doc, std::string& text, std::string* error = nullptr) noexcept;

// Never throws; on failure `out` is unchanged and `error` (if given) says why.
template <JsonRecord T> bool FromJson(std::string_view text, T& out, std::string* error = nullptr) noexcept {
    try {
        JsonValue doc;
        if (!json_detail::Parse(text, doc, error)) return false;
        T staged = out;
        JsonReadContext ctx;
        if (!JsonSerializer<T>::Read(doc, staged, ctx)) {
            json_detail::SetError(error, ctx.error());
            return false;
        }
        out = std::move(staged);
        if (error) error->clear();
        return true;
    } catch (const std::exception& e) {
        json_detail::SetError(error, e.what());
    } catch (...) {
        json_detail::SetError(error, "unexpected failure while reading JSON");
    }
    return false;
}

// Compact text, members in declaration order.
template <JsonRecord T> std::string ToJson(const T& record) {
    JsonValue doc;
    JsonSerializer<T>::Write(doc, record);
    return json_detail::Dump(doc);
}

} // namespace Json

} // namespace engine

CONVOY_JSON_EXTERNAL_FIELDS(engine::Color, r, g, b, a)
CONVOY_JSON_EXTERNAL_FIELDS(engine::Vector2, x, y)
CONVOY_JSON_EXTERNAL_FIELDS(engine::Vector3, x, y, z)
CONVOY_JSON_EXTERNAL_FIELDS(engine::Vector4, x, y, z, w)
