/*
 * Formats numbers the same way in every locale and expands "{index,width:style}" templates.
 * FormatInto scans the template, ParsePlaceholder splits each placeholder, and the argument's
 * append function writes the value. The numeric appenders parse the style letter and precision,
 * then either copy std::to_chars output or go through Decimal, which Round and AppendFixed turn
 * into fixed-point text. A style that does not fit the type returns false, and FormatInto then
 * leaves the placeholder visible in the output.
 */
#include "engine/core/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// Placeholder widths and indexes beyond these are treated as typos rather than honoured,
// so a stray "{0,99999999}" cannot allocate a huge string.
constexpr std::size_t kMaxWidth = 1000;
constexpr std::size_t kMaxIndex = 1000000;

// A style such as "F2" split into its letter and digits; a precision of -1 means no digits were
// given.
struct NumberStyle {
    char letter = 0; // 0 when no style was given
    int precision = -1;
};

// An empty style is valid and leaves the defaults, whereas nullopt means malformed. Whether the
// letter suits the type is left to the appenders.
std::optional<NumberStyle> ParseNumberStyle(std::string_view style) {
    NumberStyle result;
    if (style.empty()) return result;
    const char letter = style[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    result.letter = letter;
    const std::string_view digits = style.substr(1);
    // Two digits at most, so precision cannot exceed 99.
    if (digits.size() > 2) return std::nullopt;
    if (!digits.empty()) {
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        result.precision = value;
    }
    return result;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A non-negative number as decimal digits with the decimal point after `point` digits
// (point may be <= 0 or beyond the digits, meaning leading or trailing zeros).
struct Decimal {
    // Holds characters, not numeric values. Positions past count read as zeros.
    char digits[48];
    int count = 0;
    int point = 0;
    bool negative = false;
};

// 1234 becomes digits "1234" with point 4.
Decimal DecimalFromInteger(bool negative, unsigned long long magnitude) {
    Decimal d;
    d.negative = negative;
    const auto res = std::to_chars(d.digits, d.digits + sizeof d.digits, magnitude);
    d.count = static_cast<int>(res.ptr - d.digits);
    d.point = d.count;
    return d;
}

template <class T> Decimal DecimalFromFloating(T value) {
    // Scientific shortest form "-d.ddde+XX" gives the digits a reader sees, which is what
    // rounding should work on.
    char buf[64];
    // 1234.5 is written as "1.2345e+03", giving digits "12345" and point 4; 0.05 is "5e-02",
    // giving "5" and point -1. The value must be finite, so AppendFloating deals with NaN and
    // infinity first.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Decimal d;
    const char* p = buf;
    if (p < res.ptr && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && d.count < static_cast<int>(sizeof d.digits) - 1)
            d.digits[d.count++] = *p;
    }
    int exponent = 0;
    if (p < res.ptr) {
        ++p; // 'e'
        // std::from_chars accepts a minus sign but not a plus.
        if (p < res.ptr && *p == '+') ++p;
        std::from_chars(p, res.ptr, exponent);
    }
    d.point = exponent + 1;
    return d;
}

// Rounds half away from zero to `decimals` digits after the point.
void Round(Decimal& d, int decimals) {
    // keep is how many stored digits survive. For 1.005 at two decimals it is 3, the next digit is
    // '5', and the result is 1.01.
    const int keep = d.point + decimals;
    // The first dropped position lies before the first stored digit, so the value rounds to zero:
    // 0.004 at one decimal has keep = -1. With keep = 0 it can still round up, as 0.006 at two
    // decimals gives 0.01.
    if (keep < 0) {
        d.count = 0;
        return;
    }
    if (keep >= d.count) return;
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (!up) return;
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9')
        d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
        return;
    }
    // Every kept digit was a 9, or none was kept, so the carry needs a new leading digit: 9.99 at
    // one decimal goes from "99" to "100" with point 2. There is room, because count has just
    // dropped below its old value.
    std::memmove(d.digits + 1, d.digits, static_cast<std::size_t>(d.count));
    d.digits[0] = '1';
    ++d.count;
    ++d.point;
}

void AppendFixed(std::string& out, Decimal d, int decimals, bool group, bool percent) {
    // Moving the point multiplies by 100 without arithmetic error. It must come before rounding so
    // that decimals counts digits of the percentage.
    if (percent) d.point += 2;
    Round(d, decimals);
    // Tested after rounding, since -0.004 only becomes zero at two decimals.
    bool zero = true;
    for (int i = 0; i < d.count; ++i)
        if (d.digits[i] != '0') zero = false;
    // "-0.00" is noise on screen.
    if (d.negative && !zero) out.push_back('-');

    // At least one digit goes before the point, so 0.5 does not print as ".5".
    const int integerDigits = d.point > 0 ? d.point : 1;
    for (int i = 0; i < integerDigits; ++i) {
        // A comma goes wherever a multiple of three digits remains: for seven digits that is
        // before i = 1 and i = 4, as in 1,234,567.
        if (group && i > 0 && (integerDigits - i) % 3 == 0) out.push_back(',');
        const int index = d.point > 0 ? i : -1;
        out.push_back(index >= 0 && index < d.count ? d.digits[index] : '0');
    }
    if (decimals > 0) {
        out.push_back('.');
        // With a negative point the loop starts below 0 and writes the zeros that follow the
        // decimal point: 0.05 has point -1, giving '0' and then '5'.
        for (int i = d.point; i < d.point + decimals; ++i)
            out.push_back(i >= 0 && i < d.count ? d.digits[i] : '0');
    }
    if (percent) out.push_back('%');
}

// magnitude serves the decimal styles and bits the hexadecimal one. A false return happens before
// anything is written to out.
bool AppendInteger(std::string& out, bool negative, unsigned long long magnitude, unsigned long long bits,
                   std::string_view style) {
    const auto parsed = ParseNumberStyle(style);
    if (!parsed) return false;
    const NumberStyle s = *parsed;
    char buf[72];
    switch (Upper(s.letter)) {
    case 0:
    case 'G':
        // G takes no precision here, so "G3" is refused. Without one it prints like D.
        if (s.precision >= 0) return false;
        [[fallthrough]];
    case 'D': {
        if (negative) out.push_back('-');
        const auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
        const int len = static_cast<int>(res.ptr - buf);
        // Precision is a minimum digit count that excludes the sign: -5 with "D3" gives "-005".
        if (s.precision > len) out.append(static_cast<std::size_t>(s.precision - len), '0');
        out.append(buf, res.ptr);
        return true;
    }
    case 'X': {
        const auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
        const int len = static_cast<int>(res.ptr - buf);
        if (s.precision > len) out.append(static_cast<std::size_t>(s.precision - len), '0');
        // std::to_chars writes lowercase hex, so only 'X' needs converting: 255 gives "00FF" for
        // "X4" and "00ff" for "x4".
        for (const char* p = buf; p < res.ptr; ++p)
            out.push_back(s.letter == 'X' ? Upper(*p) : *p);
        return true;
    }
    case 'F':
    case 'N':
    case 'P': {
        const char u = Upper(s.letter);
        // Two decimals unless given; N and P group thousands, F does not.
        AppendFixed(out, DecimalFromInteger(negative, magnitude), s.precision < 0 ? 2 : s.precision, u != 'F',
                    u == 'P');
        return true;
    }
    default:
        return false;
    }
}

template <class T> bool AppendNonFinite(std::string& out, T value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

template <class T> bool AppendFloating(std::string& out, T value, std::string_view style) {
    const auto parsed = ParseNumberStyle(style);
    if (!parsed) return false;
    const NumberStyle s = *parsed;
    const char u = Upper(s.letter);
    switch (u) {
    case 0:
    case 'G':
    case 'R': {
        if (s.precision >= 0) return false;
        if (AppendNonFinite(out, value)) return true;
        char buf[64];
        // Gives the shortest text that reads back as the same value. T matters: 0.1f prints as
        // "0.1", but widened to double it would show the float's error digits.
        const auto res = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, res.ptr);
        return true;
    }
    case 'F':
    case 'N':
    case 'P':
        if (AppendNonFinite(out, value)) return true;
        AppendFixed(out, DecimalFromFloating(value), s.precision < 0 ? 2 : s.precision, u != 'F', u == 'P');
        return true;
    default:
        return false;
    }
}

struct Placeholder {
    std::size_t index = 0;
    long width = 0; // negative = left-aligned
    // A view into the template text, valid only while that text lives.
    std::string_view style;
    std::size_t end = 0; // one past the closing brace
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses "{index[,width][:style]}" starting at fmt[pos] == '{'.
std::optional<Placeholder> ParsePlaceholder(std::string_view fmt, std::size_t pos) {
    Placeholder ph;
    std::size_t i = pos + 1;
    const std::size_t n = fmt.size();
    auto skipSpaces = [&] {
        while (i < n && fmt[i] == ' ')
            ++i;
    };
    // The index must follow the brace directly; spaces are accepted only after it and around the
    // width.
    if (i >= n || !IsDigit(fmt[i])) return std::nullopt;
    for (; i < n && IsDigit(fmt[i]); ++i) {
        ph.index = ph.index * 10 + static_cast<std::size_t>(fmt[i] - '0');
        // Checked after each digit, so a long run of digits stops before the number can overflow.
        if (ph.index > kMaxIndex) return std::nullopt;
    }
    skipSpaces();
    if (i < n && fmt[i] == ',') {
        ++i;
        skipSpaces();
        bool left = false;
        if (i < n && fmt[i] == '-') {
            left = true;
            ++i;
        }
        if (i >= n || !IsDigit(fmt[i])) return std::nullopt;
        std::size_t width = 0;
        for (; i < n && IsDigit(fmt[i]); ++i) {
            width = width * 10 + static_cast<std::size_t>(fmt[i] - '0');
            if (width > kMaxWidth) return std::nullopt;
        }
        ph.width = left ? -static_cast<long>(width) : static_cast<long>(width);
        skipSpaces();
    }
    if (i < n && fmt[i] == ':') {
        const std::size_t styleStart = ++i;
        while (i < n && fmt[i] != '}' && fmt[i] != '{')
            ++i;
        // Another '{' ends the attempt. In "{0:{1}" the first brace is therefore kept as text and
        // {1} is still expanded.
        if (i >= n || fmt[i] != '}') return std::nullopt;
        ph.style = fmt.substr(styleStart, i - styleStart);
    }
    if (i >= n || fmt[i] != '}') return std::nullopt;
    ph.end = i + 1;
    return ph;
}

} // namespace

std::string ToInvariantString(float value) {
    std::string out;
    // The result can be ignored because an empty style is accepted for any value.
    AppendFloating(out, value, {});
    return out;
}

std::string ToInvariantString(double value) {
    std::string out;
    AppendFloating(out, value, {});
    return out;
}

namespace detail {

bool AppendSigned(std::string& out, long long value, int byteSize, std::string_view style) {
    const bool negative = value < 0;
    const auto raw = static_cast<unsigned long long>(value);
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive value
    // does not fit the signed type.
    const unsigned long long magnitude = negative ? 0ull - raw : raw;
    // Hex shows the two's complement of the argument's own width, as C# does for negatives.
    const unsigned long long mask =
        byteSize >= 8 ? ~0ull : (1ull << (static_cast<unsigned>(byteSize) * 8u)) - 1ull;
    // For -1 with a byteSize of 4 the mask leaves FFFFFFFF. Eight bytes take the all-ones mask
    // directly, since shifting by 64 is undefined.
    return AppendInteger(out, negative, magnitude, raw & mask, style);
}

bool AppendUnsigned(std::string& out, unsigned long long value, std::string_view style) {
    return AppendInteger(out, false, value, value, style);
}

bool AppendFloat(std::string& out, float value, std::string_view style) {
    return AppendFloating(out, value, style);
}

bool AppendDouble(std::string& out, double value, std::string_view style) {
    return AppendFloating(out, value, style);
}

void AppendBool(std::string& out, bool value) {
    out += value ? "True" : "False";
}

// Works left to right in one pass and never scans inserted text again, so braces inside an
// argument's text are not expanded.
void FormatInto(std::string& out, std::string_view fmt, const FormatArg* args, std::size_t count) {
    out.reserve(fmt.size() + count * 8);
    const std::size_t n = fmt.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t brace = fmt.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(fmt.substr(i));
            break;
        }
        out.append(fmt.substr(i, brace - i));
        i = brace;
        const bool doubled = i + 1 < n && fmt[i + 1] == fmt[i];
        if (doubled || fmt[i] == '}') {
            // "{{" / "}}" are escapes; a lone '}' is kept as typed.
            out.push_back(fmt[i]);
            i += doubled ? 2 : 1;
            continue;
        }
        const auto ph = ParsePlaceholder(fmt, i);
        if (!ph) {
            out.push_back('{');
            // Only the brace is consumed, so the text after it is scanned normally and may hold a
            // valid placeholder.
            ++i;
            continue;
        }
        // Marks where this argument's text begins, for measuring its width or taking it back.
        const std::size_t start = out.size();
        if (ph->index < count && args[ph->index].append(out, args[ph->index].value, ph->style)) {
            const std::size_t width = static_cast<std::size_t>(ph->width < 0 ? -ph->width : ph->width);
            const std::size_t len = out.size() - start;
            // Width is a minimum, counted in bytes; longer text is not cut. 42 with "{0,5}" gets
            // three spaces in front, with "{0,-5}" three behind.
            if (len < width) {
                if (ph->width > 0)
                    out.insert(start, width - len, ' ');
                else
                    out.append(width - len, ' ');
            }
        } else {
            // Drops whatever a failed append left behind, then copies the placeholder as typed:
            // "{3}" with two arguments stays "{3}".
            out.resize(start);
            out.append(fmt.substr(i, ph->end - i));
        }
        i = ph->end;
    }
}

} // namespace detail

} // namespace engine
