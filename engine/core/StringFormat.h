#pragma once
// Composite formatting with C#-style placeholders, so text tables and UI strings written for the
// original game ("{0}", "{1:F2}", "{0,-8}", "{{ }}") keep working unchanged.
//
//   Format("Stage {0}: {1:N0} pts ({2:P0})", 3, 12345, 0.5f)  ->  "Stage 3: 12,345 pts (50%)"
//
// Styles: F/N/P take a decimal count (default 2), D pads integers with zeros, X/x is hex for
// integers, G or no style is the shortest round-trip text. Numbers always use the invariant
// culture ('.' decimals, ',' groups); halves round away from zero, on the shortest decimal
// text of the value (so 1.005f with F2 gives "1.01", as a designer reading "1.005" expects).
// A bad placeholder (unknown index, malformed, or a style the value cannot take) is copied to
// the output as written instead of failing: a typo in a text table must not take the game down.
//
// Arguments: integers, floats, bool ("True"/"False"), char (a character; signed/unsigned char
// are numbers), strings, enums (underlying integer), and any type with `std::string
// ToString(const T&)` found by ADL or a `ToString()` member. For enums a ToString hook wins.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Shortest text that reads back as the same float; integral values print without ".0".
std::string ToInvariantString(float value);
std::string ToInvariantString(double value);

namespace detail {

// Appends one argument; returns false when the style does not apply (the caller then keeps
// the placeholder text).
using FormatAppendFn = bool (*)(std::string& out, const void* value, std::string_view style);

struct FormatArg {
    const void* value;
    FormatAppendFn append;
};

void FormatInto(std::string& out, std::string_view fmt, const FormatArg* args, std::size_t count);

bool AppendSigned(std::string& out, long long value, int byteSize, std::string_view style);
bool AppendUnsigned(std::string& out, unsigned long long value, std::string_view style);
bool AppendFloat(std::string& out, float value, std::string_view style);
bool AppendDouble(std::string& out, double value, std::string_view style);
void AppendBool(std::string& out, bool value);

} // namespace detail

// The hook lookup lives in its own namespace so that only ADL (plus this deleted overload)
// can find a ToString, never some unrelated engine function of the same name.
namespace format_hook {
void ToString() = delete;

template <class T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T> std::string Call(const T& v) {
    if constexpr (HasFreeToString<T>)
        return ToString(v);
    else
        return v.ToString();
}
} // namespace format_hook

namespace detail {

template <class T>
concept StringLike =
    std::is_convertible_v<const T&, std::string_view> && !std::is_array_v<T> && !std::is_pointer_v<T>;

template <class T>
concept UserType = std::is_class_v<T> || std::is_enum_v<T>;

template <class T>
concept Hooked = UserType<T> && (format_hook::HasFreeToString<T> || format_hook::HasMemberToString<T>);

template <class T> bool AppendValue(std::string& out, const void* p, std::string_view style) {
    const T& v = *static_cast<const T*>(p);
    if constexpr (std::is_same_v<T, bool>) {
        AppendBool(out, v);
        return true;
    } else if constexpr (std::is_same_v<T, char>) {
        out.push_back(v);
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return AppendSigned(out, static_cast<long long>(v), static_cast<int>(sizeof(T)), style);
    } else if constexpr (std::is_integral_v<T>) {
        return AppendUnsigned(out, static_cast<unsigned long long>(v), style);
    } else if constexpr (std::is_same_v<T, float>) {
        return AppendFloat(out, v, style);
    } else if constexpr (std::is_floating_point_v<T>) {
        return AppendDouble(out, static_cast<double>(v), style);
    } else if constexpr (std::is_array_v<T>) {
        static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>,
                      "only char arrays can be formatted");
        // A literal's extent includes the terminator; stop at the first NUL either way.
        std::size_t n = 0;
        while (n < std::extent_v<T> && v[n] != '\0')
            ++n;
        out.append(v, n);
        return true;
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, const char*> ||
                         std::is_same_v<std::remove_cv_t<T>, char*>) {
        if (v) out.append(v);
        return true;
    } else if constexpr (Hooked<T>) {
        out += format_hook::Call(v);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        const U underlying = static_cast<U>(v);
        return AppendValue<U>(out, &underlying, style);
    } else if constexpr (StringLike<T>) {
        out += std::string_view(v);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "engine::Format: give this type a ToString(const T&) found by ADL");
        return false;
    }
}

} // namespace detail

template <class... Args> std::string Format(std::string_view fmt, const Args&... args) {
    std::string out;
    if constexpr (sizeof...(Args) == 0) {
        detail::FormatInto(out, fmt, nullptr, 0);
    } else {
        const detail::FormatArg table[] = {
            detail::FormatArg{static_cast<const void*>(&args), &detail::AppendValue<Args>}...};
        detail::FormatInto(out, fmt, table, sizeof...(Args));
    }
    return out;
}

} // namespace engine
